#include "editor/io/text_saving.h"

#include <string>

#include "editor/io/backup_name.h"
#include "editor/io/disk_watch.h"
#include "editor/io/editor.h"
#include "editor/io/file_checks.h"
#include "editor/io/file_writing.h"
#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/io/text_loading.h"
#include "editor/io/typeahead.h"
#include "editor/store/block_markers.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

// Every few lines: the keyboard polled (so Ctrl-U aborts) unless told not
// to; false once the write is aborted. Failed writes stop it by themselves.
WriteProgress LineProgress(Editor& editor, bool poll) {
  return [&editor, poll] {
    if (poll) PollKeyboard(editor);
    return !editor.keyboard.abortFlag;
  };
}

// The user agrees to replace an existing file (or there is none).
bool MayOverwrite(Editor& editor, const std::string& name) {
  return !FileExists(editor, name) || ConfirmYesNo(editor, MessageText(kMessageOverwriteFile));
}

}  // namespace

void WriteText(Editor& editor, std::string_view name, bool lastWindow) {
  EditorState& ed = editor.store;
  editor.keyboard.abortable = true;
  ShowWorking(editor);
  const EditWindow& w = *ed.currentWindow;
  // Saving over the text's own file: not over what another program put there
  // meanwhile, unless the user says so.
  if (name == w.fileName && !MayReplaceFileOnDisk(editor, name)) {
    ed.errorFlag = true;
    return;
  }
  FileCalls io = FileCallsOf(editor);
  const WriteResult result = WriteStretchToFile(io, editor.files.fileBuffer, name,
                                                {{FirstLineOf(w), 1, nullptr, 0}, w.lineEnd, true, w.afterEnd.get()},
                                                LineProgress(editor, !lastWindow));
  if (result == WriteResult::kFailed) {
    ed.errorFlag = true;
    return;
  }
  if (result != WriteResult::kWritten) return;
  NoteFileOnDisk(editor, name);
  const std::int16_t id = w.textId;
  ForEachWindowFrom(ed.currentWindow, [id](EditWindow& other) {
    if (other.textId == id) other.modified = false;
  });
}

void WriteBlockFile(Editor& editor, std::string_view name) {
  EditorState& ed = editor.store;
  ShowWorking(editor);
  FileCalls io = FileCallsOf(editor);
  const TextStretch block{ed.blockBegin.line, ed.blockBegin.column, ed.blockEnd.line, ed.blockEnd.column};
  // The block may lie in the other window's text: its lines end as that text's do.
  const EditWindow* holder = FindWindowShowingLine(ed, ed.blockBegin.line);
  // The current window stands in when no window shows the begin line.
  const LineEnd lineEnd = (holder != nullptr ? *holder : *ed.currentWindow).lineEnd;
  if (WriteStretchToFile(io, editor.files.fileBuffer, name, {block, lineEnd, false},
                         LineProgress(editor, true)) == WriteResult::kFailed) {
    ed.errorFlag = true;
  }
}

void WriteBlockCommand(Editor& editor) {
  EditorState& ed = editor.store;
  if (!BlockDefined(ed)) {
    ed.ReportError(kMessageNoBlock);
    return;
  }
  const std::string name = AskFileName(editor, MessageText(kMessageWriteBlockName), editor.files.writeBlockName);
  if (name.empty() || editor.keyboard.abortFlag || !MayOverwrite(editor, name)) return;
  WriteBlockFile(editor, name);
}

void SaveTextAs(Editor& editor) {
  EditorState& ed = editor.store;
  std::string startsEmpty;
  const std::string name = AskFileName(editor, MessageText(kMessageSaveAsName), startsEmpty);
  if (name.empty() || editor.keyboard.abortFlag || !MayOverwrite(editor, name)) return;
  WriteText(editor, name, false);
  if (ed.errorFlag) return;
  RenameText(ed, name);
  // The file the text now has was just written.
  const std::int16_t id = ed.currentWindow->textId;
  ForEachWindowFrom(ed.currentWindow, [id](EditWindow& w) {
    if (w.textId == id) w.readOnly = false;
  });
}

}  // namespace editor
