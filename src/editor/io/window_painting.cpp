// Painting a window's text rows and its status line through the row image.
#include <algorithm>
#include <string>

#include "editor/io/editor.h"
#include "editor/io/screen.h"
#include "editor/io/typeahead.h"
#include "editor/store/path_utilities.h"
#include "editor/store/window_list.h"

namespace editor {

namespace {

constexpr int kWidth = pc::kScreenColumns;
// Digits the line number has on the status line before "Col".
constexpr int kLineNumberRoom = 6;

// Gives positions first to last (1-based, clipped to the row) the attribute.
void Highlight(RowBuffer& row, int first, int last, std::uint8_t attribute) {
  first = std::max(first, 1);
  last = std::min(last, kWidth);
  for (int k = first; k <= last; ++k) row[static_cast<std::size_t>(k - 1)].attribute = attribute;
}

// The block's columns on the line (from the begin column up to, not
// including, the end column) shown from text column f.
void HighlightBlock(Editor& editor, const TextLine& line, Column f) {
  const EditorState& s = editor.store;
  const bool onBegin = s.blockBegin.line == &line;
  const bool onEnd = s.blockEnd.line == &line;
  const int first = onBegin ? s.blockBegin.column - f + 1 : 1;
  const int last = onEnd ? s.blockEnd.column - f : kWidth;
  Highlight(editor.video.rowBuffer, first, last, editor.video.attributes.block);
}

void PlaceMarkerDigits(Editor& editor, const TextLine& line, Column f) {
  for (int i = 0; i < kMarkerCount; ++i) {
    const TextMarker& marker = editor.store.markers[static_cast<std::size_t>(i)];
    const int k = marker.column - f;
    if (marker.line != &line || k < 0 || k >= kWidth) continue;
    editor.video.rowBuffer[static_cast<std::size_t>(k)] = {static_cast<std::uint8_t>('0' + i),
                                                           editor.video.attributes.status};
  }
}

// Text from screen column column on, cut at the row's end.
void Place(RowBuffer& row, int column, std::string_view text) {
  for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) <= kWidth; ++i)
    row[static_cast<std::size_t>(column - 1) + i].character = static_cast<std::uint8_t>(text[i]);
}

}  // namespace

void PaintWindowLine(Editor& editor, const TextLine* line, int row, Column f) {
  RowBuffer& buffer = editor.video.rowBuffer;
  buffer.fill({' ', editor.video.attributes.text});
  if (line != nullptr) {
    const int n = std::min(LineLength(*line) - f + 1, kWidth);
    for (int k = 0; k < n; ++k) buffer[static_cast<std::size_t>(k)].character = line->CharAt(f + k);
    if (TestLineFlag(*line, LineInBlock)) HighlightBlock(editor, *line, f);
    if (TestLineFlag(*line, LineHasMarker)) PlaceMarkerDigits(editor, *line, f);
  }
  WriteRowWithControls(editor, row);
}

void PaintStatusLine(Editor& editor, const EditWindow& window) {
  if (KeyWaiting(editor)) return;
  RowBuffer& buffer = editor.video.rowBuffer;
  buffer.fill({' ', editor.video.attributes.status});
  // Later fields overwrite earlier ones where they meet.
  const std::string name = FileNamePart(window.fileName);
  Place(buffer, 2, name);
  if (window.readOnly) Place(buffer, std::min(3 + static_cast<int>(name.size()), 15), "R/O");
  Place(buffer, 18, "Line");
  const std::string lineNumber = std::to_string(static_cast<std::uint32_t>(window.cursorLineNumber));
  Place(buffer, 23, lineNumber);
  // A line number of more than six digits is shown whole: what follows it
  // moves right by the extra digits.
  const int shift = std::max(static_cast<int>(lineNumber.size()) - kLineNumberRoom, 0);
  Place(buffer, 29 + shift, "Col");
  Place(buffer, 33 + shift, std::to_string(window.cursorColumn));
  Place(buffer, 39 + shift, window.insertMode ? "Insert" : "Over");
  if (window.autoIndent) Place(buffer, 46 + shift, "Indent");
  if (window.modified) Place(buffer, 53 + shift, "Modified");
  Place(buffer, 67, "F1=Brief Help");
  WriteRow(editor, window.topRow);
}

void MarkStatusRows(Editor& editor) {
  pc::RowSet rows;
  ForEachWindowFrom(editor.store.firstWindow, [&rows](const EditWindow& w) {
    if (w.topRow >= 1 && w.topRow <= pc::kScreenRows) rows.set(static_cast<std::size_t>(w.topRow - 1));
  });
  editor.pc.video.SetStatusRows(rows);
}

}  // namespace editor
