// Searching a text line by line for a string, forwards or backwards, on a
// flat work copy of each line that ends in CR LF when another line follows.
#pragma once

#include <cstddef>
#include <string_view>

#include "editor/commands/search_options.h"
#include "editor/io/typeahead.h"
#include "editor/store/editor_state.h"

namespace editor {

// The longest search text and replacement the editor keeps.
inline constexpr std::size_t kMaxSearchText = 80;

// What a long search asks between lines.
class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  // Called once before each line is searched; true stops the search (the
  // user aborted it). Asks AbortRequested before the first line and then
  // once every kLinesPerPoll lines, counting on across searches (a replace
  // searches once for each occurrence): a line costs less than the call.
  bool Aborted() {
    if (--linesToCheck_ > 0) return false;
    linesToCheck_ = kLinesPerPoll;
    return AbortRequested();
  }
  // The check itself: the keyboard polled, true once the user aborted.
  virtual bool AbortRequested() = 0;

 private:
  int linesToCheck_ = 1;  // the first line checks
};

struct SearchMatch {
  TextLine* line = nullptr;  // nil when nothing was found
  Column column = 0;         // the match's first column
  bool aborted = false;
};

// Searches from column of line on. Forwards: the first occurrence lying
// wholly within the column and the line's end (its length + 2, the CR LF);
// the following lines from column 1. Backwards: the last occurrence ending
// at or before the column (a column past the line's end counts as its end);
// the preceding lines from their end. With limit the walk stops after the
// block's end line (begin line backwards) and a match counts only if its
// first character is inside the block, both ends included; line must then
// lie on the block's lines. The search text is cut to 80 characters.
SearchMatch SearchLines(const EditorState& ed, TextLine* line, int column, std::string_view searchText,
                        const SearchOptions& options, SearchProgress& progress);

}  // namespace editor
