#include "editor/commands/main_loop.h"

#include "editor/commands/dispatcher.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/undo_steps.h"
#include "editor/io/disk_watch.h"
#include "editor/io/idle_update.h"
#include "editor/io/message_line.h"
#include "editor/io/rescue.h"
#include "editor/io/screen.h"
#include "editor/io/typeahead.h"
#include "editor/store/split_join.h"
#include "pc/key_codes.h"

namespace editor {
namespace {

bool IsPrintable(std::uint8_t key) { return key >= 32 && key != 127; }

}  // namespace

void MainLoop(EditorSession& session) {
  Editor& editor = session.editor;
  while (!session.commands.quitEditor) {
    if (PollKeyboard(editor)) {
      HandleKey(session);
    } else if (!EndRequested(editor)) {
      KeepEditLocks(editor);
      IdleUpdate(editor);
      AwaitInputWhenIdle(editor);
    }
    // Every command has returned: the texts are whole.
    if (EndRequested(editor)) {
      ReleaseEditLocks(editor);
      RescueAndEnd(editor);
    }
  }
  ReleaseEditLocks(editor);
}

void HandleKey(EditorSession& session) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  CommandState& commands = session.commands;
  const std::uint8_t key = NextKey(editor);
  if (key == 0 && TakePasteMark(editor)) {
    // A half-typed command ends where pasted text begins: the text must not
    // finish its keys.
    if (commands.pending.count > 0) {
      commands.pending.Reset();
      ClearMessageLine(editor);
      editor.display.screenDirty = true;
    }
    return;
  }
  const bool pasted = editor.keyboard.pasting && commands.pending.count == 0;
  if (pasted && key == pc::key::kEnter) {
    // The pasted text brings its own indentation.
    EditWindow& w = *ed.currentWindow;
    const bool indent = w.autoIndent;
    w.autoIndent = false;
    DispatchCommand(session, EditorCommand::NewLine);
    w.autoIndent = indent;
    return;
  }
  // A pasted Tab is a Tab character, not the move to the next tab stop.
  if (commands.pending.count == 0 && (IsPrintable(key) || (pasted && key == pc::key::kTab))) {
    const TextLine* before = ed.currentWindow->cursorLine;
    ed.previousPosition = {ed.currentWindow->cursorLine, ed.currentWindow->cursorColumn};
    TypeCharAsStep(editor, key);
    if (ed.currentWindow->cursorLine != before) TakeLineSnapshot(ed);
    return;
  }
  AddPendingKey(commands.pending, key);
  const Decoded decoded = DecodeKeySequence(commands.keyTable, commands.pending);
  switch (decoded.result) {
    case DecodeResult::Found: DispatchCommand(session, decoded.command); break;
    case DecodeResult::NoMatch:
      commands.pending.Reset();
      ClearMessageLine(editor);
      editor.display.screenDirty = true;
      editor.display.cursorDirty = true;
      break;
    case DecodeResult::Incomplete: ShowPendingKeys(session); break;
  }
}

void IdleUpdate(Editor& editor) {
  DisplayState& display = editor.display;
  KeepAllCursorsVisible(editor);
  if (display.cursorDirty) PlaceCursor(editor);
  AbsorbStoreChanges(editor);
  if (display.screenDirty) RedrawAll(editor);
  if (KeyWaiting(editor)) return;
  RefreshBlockFlags(editor);
  if (KeyWaiting(editor)) return;
  AbsorbStoreChanges(editor);  // a highlight that changed owes a redraw
  if (display.screenDirty) {
    RedrawAll(editor);
    if (KeyWaiting(editor)) return;
  }
  PropagateModified(editor);
  if (KeyWaiting(editor)) return;
  CountLineNumbers(editor);
}

void ShowPendingKeys(EditorSession& session) {
  // With Ctrl-K B typed quickly, B is already waiting and "^K" is not shown.
  if (TypeaheadHoldsKey(session.editor)) return;
  ShowMessage(session.editor, PendingKeysText(session.commands.pending));
}

}  // namespace editor
