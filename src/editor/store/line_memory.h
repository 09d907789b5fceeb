// Line buffers and their memory: sizing, the room check that guards every
// allocation of the store, allocating, growing and freeing lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor/store/editor_state.h"
#include "editor/store/text_line.h"

namespace editor {

// Buffer size for a line that must hold position n: the smallest multiple
// of 8 above n, or exactly n + 1 while exactLineSizes is set. n is held to
// 0..32767.
inline int RoundLineSize(const EditorState& ed, int n) {
  n = n < 0 ? 0 : n > kMaxColumn ? kMaxColumn : n;
  return ed.exactLineSizes ? n + 1 : (n / 8 + 1) * 8;
}

// True when size bytes can be allocated and reserve bytes stay free.
inline bool HeapHasRoom(const EditorState& ed, std::size_t size, std::size_t reserve) {
  return ed.budget.HasRoom(size, reserve);
}

// A detached line of blanks with capacity >= n and flags 0; nil after
// message 41 (n above 132) or 35 (no room under memoryReserve).
TextLine* AllocLine(EditorState& ed, int n);

// A detached line of blanks whose buffer holds bufferSize bytes, with the
// room check under memoryReserve but no length limit; nil after message 35.
// For a line that takes over part of an existing one, as a split does.
TextLine* AllocLineOfSize(EditorState& ed, int bufferSize);

// A detached line of blanks whose buffer holds bufferSize bytes (capacity
// bufferSize - 1), with no limit or room check: for callers that checked
// HeapHasRoom (with kLineRecordSize added) themselves, as the file reader
// does. Nil only when the budget cannot hold it at all.
TextLine* MakeLineOfSize(EditorState& ed, int bufferSize);

// The same, holding the characters from position 1 (the buffer is made
// large enough for them) and blanks after them: a line read from a file.
// While the budget has no free blocks the line is packed (packed_lines.h);
// the budget's calls are the same either way.
TextLine* MakeLineHolding(EditorState& ed, int bufferSize, std::span<const std::uint8_t> characters);

// On true, position n fits: capacity > n (capacity = n with exactLineSizes
// set), text unchanged. False after message 41 or 35, nothing changed. A
// line that already fits is never refused, whatever n.
bool GrowLine(EditorState& ed, TextLine& line, int n);

// Releases the buffer and the record; does not unlink. Every remembered
// position on the line (block ends, markers, the previous cursor position,
// the snapshot's block ends) is cleared first.
void FreeLine(EditorState& ed, TextLine* line);

// Sets or clears mask; reports changes.linesChanged when that changes the flag.
void SetLineFlagTo(EditorState& ed, TextLine& line, bool on, std::uint8_t mask);

// The budget's blocks of a line: its record, and its buffer (the one it
// refers to, or a packed line's own positions).
HeapBlock RecordBlockOf(const EditorState& ed, const TextLine& line);
HeapBlock BufferBlockOf(const EditorState& ed, const TextLine& line);

}  // namespace editor
