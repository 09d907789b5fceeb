// One line of a text: links to its neighbours, a buffer of blank-padded
// characters with positions 0 to capacity (position 0 is a spare byte,
// characters start at 1), 16 bits of flags and the capacity. A line has no
// stored length: it is the position of its last non-blank.
// The record is the 16 bytes the memory budget accounts for it, at its
// budget offset in the store's region (line_region.h), and its buffer is
// the budget's block for it: the record keeps no offsets or sizes of its
// own, they are its address and its capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor/store/line_link.h"
#include "editor/store/line_text.h"
#include "editor/store/text_position.h"

namespace editor {

inline constexpr std::uint8_t kBlank = 32;

// A marker lies on the line and markers are shown.
inline constexpr std::uint16_t LineHasMarker = 0x8000;
// The line lies in the shown block and is drawn highlighted.
inline constexpr std::uint16_t LineInBlock = 0x4000;

// No line buffer is allocated for a request above this many positions.
inline constexpr int kMaxLineRequest = 132;
// The largest buffer a line can have (a rounded request of 132), so no line
// has more than kLargestBufferSize - 1 positions.
inline constexpr int kLargestBufferSize = 136;
// What one line record costs in the memory budget beside its buffer.
inline constexpr std::size_t kLineRecordSize = 16;

struct alignas(8) TextLine {
  TextLine() = default;
  TextLine(const TextLine&) = delete;
  TextLine& operator=(const TextLine&) = delete;

  LineLink next;
  LineLink prev;
  std::uint16_t flags = 0;
  Column capacity = 0;
  LineText text;  // capacity + 1 bytes

  // Positions 0 to capacity.
  std::span<std::uint8_t> Bytes() { return {text.get(), static_cast<std::size_t>(capacity) + 1}; }
  std::span<const std::uint8_t> Bytes() const {
    return {text.get(), static_cast<std::size_t>(capacity) + 1};
  }
  // The byte at a position, or a blank for a position outside 0..capacity.
  std::uint8_t CharAt(int position) const {
    return position >= 0 && position <= capacity ? text[position] : kBlank;
  }
};

static_assert(sizeof(TextLine) == kLineRecordSize, "a line record is exactly what the budget accounts for it");

// Position of the last non-blank in 1..capacity; 0 if none.
Column LineLength(const TextLine& line);
// Column of the first non-blank; 0 for a line without one, and a line whose
// only non-blank sits at position capacity counts as blank (auto-indent).
Column FirstNonBlank(const TextLine& line);

inline void SetLineFlag(TextLine& line, std::uint16_t mask) { line.flags |= mask; }
inline void ClearLineFlag(TextLine& line, std::uint16_t mask) {
  line.flags = static_cast<std::uint16_t>(line.flags & ~mask);
}
inline bool TestLineFlag(const TextLine& line, std::uint16_t mask) { return (line.flags & mask) != 0; }

// newLine (detached) follows line; both link directions stay consistent.
inline void InsertLineAfter(TextLine& line, TextLine& newLine) {
  TextLine* const following = line.next;
  newLine.prev = &line;
  newLine.next = following;
  line.next = &newLine;
  if (following != nullptr) following->prev = &newLine;
}

}  // namespace editor
