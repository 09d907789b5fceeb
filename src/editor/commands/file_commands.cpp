/*
 * Both exits end in CloseCurrentWindow, reached only when the write raised no error or the save
 * question let the close go on. Closing either unlinks the window or, for the last one, ends the
 * edit through quitEditor. Failures come back as flags rather than results: abortFlag from the
 * name prompt and errorFlag from the write each keep the window open.
 */
#include "editor/commands/file_commands.h"

#include "editor/commands/editor_session.h"
#include "editor/io/message_line.h"
#include "editor/io/save_question.h"
#include "editor/io/text_saving.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

int NumberOfWindow(const EditorState& ed, const EditWindow& window) {
  const EditWindow* w = ed.firstWindow;
  for (int n = 1; n <= kWindowPoolSize && w != nullptr; ++n, w = w->next) {
    if (w == &window) return n;
  }
  return 1;
}

bool IsNoName(const EditWindow& w) { return w.fileName == kNoName; }

}  // namespace

void SaveExit(EditorSession& session) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  if (IsNoName(*ed.currentWindow)) {
    SaveTextAs(editor);
    if (editor.keyboard.abortFlag || IsNoName(*ed.currentWindow)) return;
  } else {
    const EditWindow& w = *ed.currentWindow;
    // A window that is its own next is alone in the list.
    WriteText(editor, w.fileName, w.next == &w);
  }
  if (!ed.errorFlag) CloseCurrentWindow(session);
}

void Abandon(EditorSession& session) {
  Editor& editor = session.editor;
  if (editor.store.fileWindowCount <= 0 || AskSaveModified(editor)) {
    ShowWorking(editor);
    CloseCurrentWindow(session);
  }
}

void CloseCurrentWindow(EditorSession& session) {
  EditorState& ed = session.editor.store;
  EditWindow& closing = *ed.currentWindow;
  if (ed.fileWindowCount > 1) {
    // The selection moves currentWindow off the closing window before its record goes.
    SelectPreviousWindow(ed);
    RemoveWindow(ed, NumberOfWindow(ed, closing));
  } else {
    session.commands.quitEditor = true;
    // FreeText reads the window, so it must come before the record is returned.
    if (!session.commands.endsWithProgram) FreeText(ed, closing);
    ReturnWindowRecord(ed, closing);
    ed.currentWindow = ed.firstWindow = nullptr;
  }
  if (ed.fileWindowCount > 0) --ed.fileWindowCount;
}

}  // namespace editor
