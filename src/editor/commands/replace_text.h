// Replacing one found occurrence inside its line.
#pragma once

#include <string_view>

#include "editor/store/editor_state.h"

namespace editor {

enum class ReplaceOutcome {
  kReplaced,
  // The occurrence reaches into the line end (its CR LF): nothing changes,
  // as if the user had answered N.
  kSkippedLineEnd,
  // The line could not grow (message 41 or 35 shown): nothing changes.
  kRefused,
};

// The occurrence at column reaches past the line's text into the CR LF that
// separates it from the next line.
bool OccurrenceReachesLineEnd(const TextLine& line, int column, int searchLength);

// Replaces the searchLength characters at column of the line by the
// replacement. The line grows to what the new text needs (refused past 132
// characters); block ends and markers after the column follow, an emptied
// block is dropped, and the window is marked modified.
ReplaceOutcome ReplaceOccurrence(EditorState& ed, EditWindow& window, TextLine& line, int column, int searchLength,
                                 std::string_view replacement);

}  // namespace editor
