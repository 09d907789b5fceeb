// Random line, window, block and marker operations on the text store, one
// per Step, choices from a ChoiceSource. The randomized store test runs
// long seeded sequences of them, the store fuzzer sequences an input spells;
// both check the store's invariants (store_invariants.h) after every step.
#pragma once

#include <string>

#include "choice_source.h"
#include "editor/store/editor_state.h"

namespace support {

class RandomStoreEdits {
 public:
  // Texts grow to at most this many lines.
  static constexpr int kMaxLines = 60;

  explicit RandomStoreEdits(editor::EditorState& ed) : ed_(ed) {}

  // Opens the first window; false when the store refused it.
  bool OpenWindow();
  // One operation chosen by the source.
  void Step(ChoiceSource& choices);
  // Closes every window and empties the deleted-line store.
  void CloseEverything();

  // The last operation, for reports.
  const std::string& LastOperation() const { return lastOp_; }
  // How far the steps went: the longest text, windows split, lines deleted.
  int MaxLines() const { return maxLines_; }
  int WindowSplits() const { return windowSplits_; }
  int Deletes() const { return deletes_; }

 private:
  editor::EditWindow& W() { return *ed_.currentWindow; }
  int WindowCount();
  void DeleteChar(editor::TextLine& line, int c);
  void DeleteCursorLine();
  void UndoDelete();
  void ShareWithOther();

  editor::EditorState& ed_;
  bool haveWindow_ = false;
  int maxLines_ = 0;
  int windowSplits_ = 0;
  int deletes_ = 0;
  std::string lastOp_;
};

}  // namespace support
