// The search behind Find and Replace: from the current window's cursor to
// the next (or previous) occurrence, and the replace loop with its
// question for each occurrence.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/commands/search_lines.h"
#include "editor/commands/search_options.h"
#include "editor/store/editor_state.h"

namespace editor {

// Searches from the current window's cursor column (the column before it
// when backwards). On a match the cursor goes just after it (to its first
// column when backwards). Nothing found and not aborted: message 38.
SearchMatch FindFromCursor(EditorState& ed, std::string_view searchText, const SearchOptions& options,
                           SearchProgress& progress);

// The answers to " Replace? <Y/N/A/Q>:", as control codes.
inline constexpr std::uint8_t kAnswerYes = 25;
inline constexpr std::uint8_t kAnswerNo = 14;
inline constexpr std::uint8_t kAnswerAll = 1;
inline constexpr std::uint8_t kAnswerQuit = 17;

// What the replace loop needs from the screen and the user.
class ReplaceDialog : public SearchProgress {
 public:
  // Message 326 " Searching" and a fresh screen.
  virtual void ShowSearching() = 0;
  // Message 327 " Working".
  virtual void ShowWorking() = 0;
  // Shows the occurrence at columns first to last of the cursor line and
  // asks whether to replace it: one of the answers above, or 0 when the
  // question was aborted.
  virtual std::uint8_t AskReplace(Column first, Column last) = 0;
};

// What a replace did: how many occurrences it replaced, whether it found
// any, whether it replaced all of them without asking (global without the
// question, or the A answer) and whether it was aborted.
struct ReplaceSummary {
  int replaced = 0;
  bool found = false;
  bool all = false;
  bool aborted = false;
};

// Replaces from the current window's cursor, once or (global) every
// occurrence up to the text's end (start when backwards, the block's end
// with limit), asking unless options.ask is clear. An occurrence that reaches
// into the line end is skipped without a question; a line that cannot grow
// ends a global replace after message 35. Nothing found: message 38.
ReplaceSummary ReplaceFromCursor(EditorState& ed, std::string_view searchText, std::string_view replaceText,
                                 SearchOptions options, ReplaceDialog& dialog);

}  // namespace editor
