#include "editor/commands/dispatcher.h"

#include "editor/commands/command_table.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/undo_steps.h"
#include "editor/io/idle_update.h"
#include "editor/io/message_line.h"
#include "editor/store/split_join.h"

namespace editor {

void DispatchCommand(EditorSession& session, EditorCommand command) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  session.commands.pending.Reset();
  ClearMessageLine(editor);
  editor.display.screenDirty = true;
  editor.display.cursorDirty = true;
  // Where the cursor is now; the store forgets it should the command free
  // that line.
  ed.commandStart = {ed.currentWindow->cursorLine, ed.currentWindow->cursorColumn};
  const TextLine* startLine = ed.commandStart.line;
  const Column startColumn = ed.commandStart.column;

  RunCommand(session, command);
  NoteSavedState(ed);

  ClearMessageLine(editor);
  editor.display.cursorDirty = true;
  editor.keyboard.abortFlag = false;
  ed.errorFlag = false;
  editor.keyboard.abortable = false;
  const TextPosition start = ed.commandStart;
  ed.commandStart.Clear();
  if (ed.fileWindowCount <= 0) return;

  // Read from whichever window is current now: a window switch compares the
  // new window's cursor with the old one's.
  const EditWindow& w = *ed.currentWindow;
  const bool moved = w.cursorLine != startLine || w.cursorColumn != startColumn;
  if (moved && start.IsSet()) ed.previousPosition = start;
  if (w.cursorLine != startLine || session.commands.lineSnapshotDue) {
    TakeLineSnapshot(ed);
    session.commands.lineSnapshotDue = false;
  }
  if (editor.display.pendingScroll != 0) ScrollOneStep(editor);
  editor.display.screenDirty = true;
}

}  // namespace editor
