#include "editor/commands/start_session.h"

#include "editor/commands/editor_session.h"
#include "editor/io/message_line.h"
#include "editor/store/window_list.h"

namespace editor {

void StartSession(EditorSession& session) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  session.commands.quitEditor = false;
  // A failed edit before (a file that could not be loaded) leaves its flags
  // set; this edit starts clean, or its first load would count as failed.
  ed.errorFlag = false;
  editor.keyboard.abortFlag = false;
  editor.keyboard.abortable = false;
  session.commands.pending.Reset();
  session.commands.lineSnapshotDue = false;
  editor.display.screenDirty = true;
  editor.display.cursorDirty = true;
  editor.display.redrawInterruptible = true;
  editor.display.pendingScroll = 0;
  editor.files.helpShown = false;
  ClearMessageLine(editor);
  EditWindow* w = OpenOnlyWindow(ed, editor.video.firstWindowRow, editor.video.windowAreaRows, kNoName);
  if (w == nullptr) {
    session.commands.quitEditor = true;
    return;
  }
  ed.previousPosition = {w->topLine, 1};
}

}  // namespace editor
