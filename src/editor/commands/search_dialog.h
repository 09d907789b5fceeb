// The search's view of the editor: the keyboard polled every few lines (so
// that Ctrl-U aborts), the progress messages and the replace question.
#pragma once

#include "editor/commands/find_text.h"

namespace editor {

struct Editor;

class EditorSearchDialog : public ReplaceDialog {
 public:
  explicit EditorSearchDialog(Editor& editor) : editor_(editor) {}
  bool AbortRequested() override;
  void ShowSearching() override;
  void ShowWorking() override;
  std::uint8_t AskReplace(Column first, Column last) override;

 private:
  Editor& editor_;
};

}  // namespace editor
