/*
 * Steps the cursor line by line towards a target and jumps there when stepping gets stuck.
 */
#include "editor/commands/search_cursor.h"

#include "editor/commands/movement.h"

namespace editor {

void WalkCursorToLine(EditorState& ed, TextLine* target, bool down) {
  EditWindow& w = *ed.currentWindow;
  while (w.cursorLine != target) {
    TextLine* from = w.cursorLine;
    if (down) {
      LineDown(ed);
    } else {
      LineUp(ed);
    }
    // A step that left the cursor line unchanged would repeat forever.
    if (w.cursorLine == from) break;
  }
  if (w.cursorLine != target) {
    w.topLine = w.cursorLine = target;
    w.cursorRow = 1;
  }
}

}  // namespace editor
