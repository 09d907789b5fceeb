/*
 * Lines are split, joined and widened by copying characters between buffers in which column c
 * stands at index c. Each operation that needs memory asks for it first, through AllocLineOfSize
 * or GrowLine, and returns on failure before it has changed text or links. Markers are adjusted
 * along with the characters.
 */
#include "editor/store/line_edit.h"

#include <algorithm>

#include "editor/store/block_markers.h"
#include "editor/store/line_memory.h"

namespace editor {

TextLine* SplitLineAt(EditorState& ed, TextPosition position) {
  TextLine& line = *position.line;
  const int c = std::max<int>(position.column, 1);
  const int len = LineLength(line);
  // For a length of 10, column 4 gives 7 characters, columns 4 to 10; a column past the end gives
  // an empty new line.
  const int n = c - 1 > len ? 0 : len - c + 1;
  // n never exceeds the capacity of an existing line, so the buffer stays
  // within the largest size; only the room is checked.
  TextLine* newLine = AllocLineOfSize(ed, RoundLineSize(ed, n));
  if (newLine == nullptr) return nullptr;
  InsertLineAfter(line, *newLine);
  if (n > 0) {
    std::copy_n(line.text.get() + c, n, newLine->text.get() + 1);
    std::fill_n(line.text.get() + c, n, kBlank);
  }
  if (TestLineFlag(line, LineHasMarker)) {
    MoveMarkersOnSplit(ed, line, *newLine, static_cast<Column>(c), static_cast<Column>(c));
  }
  return newLine;
}

void AppendGrownNextLine(EditorState& ed, TextLine& line, int column) {
  TextLine* n = line.next;
  if (n == nullptr) return;
  column = std::clamp(column, 0, kMaxColumn);
  const int len = LineLength(*n);
  // Markers move over before FreeLine, which forgets the positions on the line it frees. With
  // column 10, a marker at column 3 lands on 13.
  for (TextPosition& marker : ed.markers) {
    if (marker.line != n) continue;
    marker.line = &line;
    marker.column = ClampColumn(marker.column + column);
    if (!ed.markersHidden) SetLineFlag(line, LineHasMarker);
  }
  const int room = std::max(0, std::min(len, line.capacity() - column));
  if (room > 0) std::copy_n(n->text.get() + 1, room, line.text.get() + column + 1);
  line.next = n->next;
  if (line.next != nullptr) line.next->prev = &line;
  FreeLine(ed, n);
}

bool AppendNextLine(EditorState& ed, TextLine& line, int column) {
  TextLine* n = line.next;
  if (n == nullptr) return true;
  column = std::clamp(column, 0, kMaxColumn);
  if (!GrowLine(ed, line, column + LineLength(*n))) return false;
  AppendGrownNextLine(ed, line, column);
  return true;
}

bool InsertBlanks(EditorState& ed, TextLine& line, int column, int count) {
  if (count < 1) return true;
  // Held to the 16-bit range, so the size asked for cannot overflow (and is
  // refused as too long).
  column = std::clamp(column, 1, kMaxColumn);
  count = std::min(count, kMaxColumn);
  const int len = LineLength(line);
  // With length 10, column 4 and count 3 this is 14, and columns 4 to 10 move to 7 to 13. Past the
  // end, the gap before column counts too.
  const int need = column > len ? column + count + 1 : len + count + 1;
  if (!GrowLine(ed, line, need)) return false;
  // Read only after GrowLine, which may have replaced the buffer.
  std::uint8_t* text = line.text.get();
  // Source and target overlap with the target higher, so the copy runs from the end.
  if (column <= len) std::copy_backward(text + column, text + len + 1, text + len + count + 1);
  std::fill_n(text + column, count, kBlank);
  ShiftMarkerColumns(ed, line, static_cast<Column>(column), ClampColumn(count));
  ShiftBlockColumns(ed, line, static_cast<Column>(column), ClampColumn(count));
  return true;
}

}  // namespace editor
