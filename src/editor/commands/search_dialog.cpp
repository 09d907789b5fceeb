#include "editor/commands/search_dialog.h"

#include <string>

#include "editor/io/editor.h"
#include "editor/io/idle_update.h"
#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/io/typeahead.h"

namespace editor {

bool EditorSearchDialog::AbortRequested() {
  PollKeyboard(editor_);
  return editor_.keyboard.abortFlag;
}

void EditorSearchDialog::ShowSearching() {
  ShowMessage(editor_, MessageText(kMessageSearching));
  RedrawAll(editor_);
}

void EditorSearchDialog::ShowWorking() { editor::ShowWorking(editor_); }

std::uint8_t EditorSearchDialog::AskReplace(Column first, Column last) {
  ClearMessageLine(editor_);
  HighlightMatch(editor_, first, last, editor_.video.attributes.status, false);
  static constexpr char kAnswers[] = {kAnswerYes, kAnswerNo, kAnswerAll, kAnswerQuit};
  const std::uint8_t key = AskKeyFromSet(
      editor_, MessageText(kMessageReplaceQuestion) + MessageText(kMessageReplaceQuestionKeys),
      std::string_view(kAnswers, sizeof kAnswers));
  return editor_.keyboard.abortFlag ? 0 : key;
}

}  // namespace editor
