#include "editor/commands/window_layout.h"

#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

int NumberOf(EditorState& ed, const EditWindow* window) {
  int n = 1;
  for (const EditWindow* w = ed.firstWindow; w != window && n <= kWindowPoolSize; w = w->next) ++n;
  return n;
}

}  // namespace

bool MoveWindowBorder(EditorState& ed, bool up) {
  EditWindow* current = ed.currentWindow;
  if (current == nullptr || current->next == current) return false;
  const bool last = current->next == ed.firstWindow;
  EditWindow& upper = last ? *current->prev : *current;
  EditWindow& lower = last ? *current : *current->next;
  EditWindow& loser = up ? upper : lower;
  if (loser.bottomRow - loser.firstTextRow < 2) return false;
  if (up) {
    --upper.bottomRow;
    --lower.topRow;
  } else {
    ++upper.bottomRow;
    ++lower.topRow;
  }
  SetFirstTextRow(lower);
  ClampCursorRow(loser);
  return true;
}

void CloseCurrentWindow(EditorState& ed) {
  if (ed.fileWindowCount > 1) {
    SelectPreviousWindow(ed);
    RemoveWindow(ed, NumberOf(ed, ed.currentWindow->next));
  } else {
    ed.quitEditor = true;
    EditWindow& w = *ed.currentWindow;
    FreeText(ed, w);
    ReturnWindowRecord(ed, w);
  }
  if (ed.fileWindowCount > 0) --ed.fileWindowCount;
}

}  // namespace editor
