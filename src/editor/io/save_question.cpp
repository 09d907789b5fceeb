#include "editor/io/save_question.h"

#include <string>

#include "editor/io/editor.h"
#include "editor/io/idle_update.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/io/text_saving.h"
#include "editor/store/path_utilities.h"
#include "editor/store/window_list.h"

namespace editor {

bool AskSaveModified(Editor& editor) {
  EditorState& ed = editor.store;
  EditWindow& w = *ed.currentWindow;
  if (!w.modified) return true;
  if (TextIsShared(w)) {
    PropagateModified(editor);
    return true;
  }
  const std::string question = " " + FileNamePart(w.fileName) + MessageText(kMessageSaveModified);
  const bool yes = ConfirmYesNo(editor, question);
  if (editor.keyboard.abortFlag) return false;
  if (!yes) return true;
  if (w.fileName == kNoName) {
    // A text without a file is saved under a name the user gives.
    SaveTextAs(editor);
  } else {
    WriteText(editor, w.fileName, false);
  }
  // Only a text that reached a file may go: one that failed, was aborted
  // or only went to a device (a printer) is still modified.
  return !editor.keyboard.abortFlag && !ed.errorFlag && !w.modified;
}

}  // namespace editor
