// Making the lines of a file being read many at a time, for the reader's
// groups of lines: while the budget has no free blocks, a group's records and
// buffers are fresh memory one after another, so they are handed out in one
// step and the lines packed without a call for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor/store/editor_state.h"
#include "editor/store/text_line.h"

namespace editor {

// Lines are made this many at a time, after one room check for all of them.
inline constexpr std::size_t kReadLinesPerStep = 128;

// One line's characters, without its line end.
using ReadCharacters = std::span<const std::uint8_t>;

// The buffer size of a read line holding those characters with spareColumns
// blank positions after them (exact sizing, never fewer positions than the
// characters need).
int ReadLineBufferSize(const EditorState& ed, std::size_t characters, int spareColumns);

// Lines for the pieces, in order, as MakeLineHolding makes them with
// buffers of ReadLineBufferSize, linked one after another after `tail`,
// which becomes the last of them; the line after the old tail is left for
// the caller to link. They are made kReadLinesPerStep at a time while the
// budget has no free blocks and room for all of a step's lines under
// memoryReserve; how many were made (the lines after them are to be checked
// one by one). The budget's accounting ends up as after the same lines made
// one at a time. Pieces lying in memory that may be read up to readableEnd
// (nil: none) are copied in whole 16-byte moves.
std::size_t MakeReadLines(EditorState& ed, std::span<const ReadCharacters> pieces, int spareColumns, TextLine*& tail,
                          const std::uint8_t* readableEnd = nullptr);

}  // namespace editor
