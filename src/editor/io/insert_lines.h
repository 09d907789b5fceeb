// Putting lines from a file (or the AUTOEXEC start lines) into the current
// window's text at its cursor, as the reader does: the cursor line split
// there, each line linked in with an exact size, the first joined onto the
// text before the cursor and the text after the cursor following the last.
#pragma once

#include <functional>
#include <span>

#include "editor/io/line_reader.h"
#include "editor/store/editor_state.h"

namespace editor {

// The memory reserve while lines are read in.
inline constexpr std::uint16_t kReadMemoryReserve = 4264;

// A new line of that capacity (exact sizing) holding the characters from
// column 1, blanks after them, linked after the current window's cursor
// line, which it becomes. False after message 400 (the file is too large
// for the memory budget).
bool AppendLoadedLine(EditorState& ed, int capacity, std::span<const std::uint8_t> characters = {});

// Lines of capacity piece length + spareColumns made as AppendLoadedLine
// makes them, one for each piece in order; how many were made (fewer than
// all after message 400).
// Pieces lying in memory that may be read up to readableEnd (nil: none) are
// copied in whole 16-byte moves.
std::size_t AppendLoadedLines(EditorState& ed, std::span<const LinePiece> pieces, int spareColumns,
                              const std::uint8_t* readableEnd = nullptr);

// Produces the lines to insert by handing them to the sink.
using LineFeed = std::function<PieceReadResult(const PieceSink& sink)>;

struct InsertOptions {
  bool asBlock = false;        // the lines become the block; the text is marked modified
  int spareColumns = 1;        // blank positions each line gets after its characters
  // A text that must hold all of its file: no memory for a line fails the
  // insert (errorFlag stays set) instead of keeping the lines made so far.
  bool failWhenIncomplete = false;
  // The feed's pieces lie in memory that may be read up to here (nil: not
  // known), as a file's blocks lie in its buffer.
  const std::uint8_t* piecesReadableTo = nullptr;
};

struct InsertOutcome {
  bool linesCut = false;  // the feed cut long lines
  bool complete = false;  // every line the feed had went in
};

// Splits the cursor line at the cursor (without indentation), inserts the
// feed's lines and joins the text up again. Without asBlock the text counts
// as unchanged and from line 1. Short of memory, the lines made so far stay:
// errorFlag is cleared again and the text marked modified, unless
// failWhenIncomplete, which leaves errorFlag set. memoryReserve and
// exactLineSizes are back as they were on every path.
InsertOutcome InsertLinesAtCursor(EditorState& ed, const InsertOptions& options, const LineFeed& feed);

}  // namespace editor
