#include "editor/commands/replace_text.h"

#include <algorithm>
#include <cstring>

#include "editor/store/undo_history.h"
#include "editor/store/block_markers.h"
#include "editor/store/line_memory.h"
#include "editor/store/message_numbers.h"
#include "editor/store/text_line.h"

namespace editor {

// In a line of 5 characters, a match of 3 at column 4 ends at 6 and reaches the line end; at
// column 3 it ends at 5 and does not.
bool OccurrenceReachesLineEnd(const TextLine& line, int column, int searchLength) {
  return line.next != nullptr && column + searchLength - 1 > LineLength(line);
}

ReplaceOutcome ReplaceOccurrence(EditorState& ed, EditWindow& window, TextLine& line, int column, int searchLength,
                                 std::string_view replacement) {
  const int c = std::max(column, 1);
  const int s = std::max(searchLength, 0);
  const int r = static_cast<int>(replacement.size());
  const int length = LineLength(line);
  const int matchEnd = c + s - 1;
  if (OccurrenceReachesLineEnd(line, c, s)) return ReplaceOutcome::kSkippedLineEnd;
  // The characters after the occurrence, and the positions the result needs.
  const int tail = std::max(0, length - matchEnd);
  const int needed = c - 1 + r + tail;
  if (needed > length && needed > kMaxLineRequest) {
    ed.ReportError(kMessageLineTooLong);
    return ReplaceOutcome::kRefused;
  }
  if (needed > line.capacity() && !GrowLine(ed, line, needed)) return ReplaceOutcome::kRefused;
  NoteLineChange(ed, window, line);
  std::uint8_t* text = line.text.get();
  if (tail > 0) std::memmove(text + c + r, text + c + s, static_cast<std::size_t>(tail));
  // Blank what the old text held beyond the new end (a match on the last
  // line may reach into blanks beyond the buffer).
  const int oldEnd = std::min<int>(std::max(length, matchEnd), line.capacity());
  if (oldEnd > needed) std::fill(text + needed + 1, text + oldEnd + 1, kBlank);
  std::memcpy(text + c, replacement.data(), static_cast<std::size_t>(r));
  window.modified = true;
  const Column delta = ClampColumn(r - s, -kMaxColumn);
  ShiftBlockColumns(ed, line, static_cast<Column>(c), delta);
  DropEmptyBlock(ed);
  ShiftMarkerColumns(ed, line, static_cast<Column>(c), delta);
  return ReplaceOutcome::kReplaced;
}

}  // namespace editor
