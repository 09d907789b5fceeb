/*
 * A position is resolved to a window showing its line, and that window's cursor is then walked to
 * it. The three commands ignore the result, as ReportError has already told of a failure.
 */
#include "editor/commands/goto_position.h"

#include "editor/commands/movement.h"
#include "editor/io/messages.h"
#include "editor/store/window_list.h"

namespace editor {

bool GotoPosition(EditorState& ed, TextPosition position) {
  // position is a copy: the moves below may change the field it came from.
  TextLine* target = position.line;
  if (target == nullptr) {
    ed.ReportError(kMessageMarkerNotSet);
    return false;
  }
  EditWindow* window = FindWindowShowingLine(ed, target);
  if (window == nullptr) {
    ed.ReportError(kMessageMarkerNotViewable);
    return false;
  }
  ed.currentWindow = window;
  EditWindow& w = *window;
  while (w.cursorLine != w.topLine && w.cursorLine->prev != nullptr && w.cursorLine != target) LineUp(ed);
  while (w.cursorLine->next != nullptr && w.cursorLine != target) LineDown(ed);
  if (w.cursorLine != target) {
    w.topLine = w.cursorLine = target;
    w.cursorRow = 1;
  }
  w.cursorColumn = position.column;
  return true;
}

void GotoPreviousPosition(EditorState& ed) { GotoPosition(ed, ed.previousPosition); }
void GotoBlockBegin(EditorState& ed) { GotoPosition(ed, ed.blockBegin); }
void GotoBlockEnd(EditorState& ed) { GotoPosition(ed, ed.blockEnd); }

}  // namespace editor
