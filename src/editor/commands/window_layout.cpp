/*
 * Shifts the border between two neighbouring windows by changing one row on each side, so the rows
 * they cover together stay the same.
 */
#include "editor/commands/window_layout.h"

#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/window_list.h"

namespace editor {

bool MoveWindowBorder(EditorState& ed, bool up) {
  EditWindow* current = ed.currentWindow;
  if (current == nullptr || current->next == current) return false;
  const bool last = current->next == ed.firstWindow;
  EditWindow& upper = last ? *current->prev : *current;
  EditWindow& lower = last ? *current : *current->next;
  EditWindow& loser = up ? upper : lower;
  // Text rows 5 to 7 can give one up and keep two; rows 5 to 6 cannot.
  if (loser.bottomRow - loser.firstTextRow < 2) return false;
  if (up) {
    --upper.bottomRow;
    --lower.topRow;
  } else {
    ++upper.bottomRow;
    ++lower.topRow;
  }
  // The lower window's top has moved in either direction, so its first text row is set again
  // before the cursor row is clamped against it.
  SetFirstTextRow(lower);
  ClampCursorRow(loser);
  return true;
}

}  // namespace editor
