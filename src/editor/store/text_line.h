// One line of a text: links to its neighbours, 8 bits of flags and its
// characters (line_text.h), blank-padded, with positions 0 to capacity
// (position 0 is a spare byte, characters start at 1). A line has no stored
// length: it is the position of its last non-blank.
// The memory budget accounts 16 bytes for the record and a block for the
// buffer. A line made by the store is the memory at its record block's
// offset in the store's region (line_region.h), referring to the buffer at
// its block's offset. A line read from a file into fresh memory is packed
// instead (packed_lines.h): a 10-byte header with its positions right after
// it, its blocks' offsets derived from its place among the packed lines.
// Records are unaligned; every field is bytes.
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
inline constexpr std::uint8_t LineHasMarker = 0x80;
// The line lies in the shown block and is drawn highlighted.
inline constexpr std::uint8_t LineInBlock = 0x40;

// No line buffer is allocated for a request above this many positions.
inline constexpr int kMaxLineRequest = 132;
// The largest buffer a line can have (a rounded request of 132), so no line
// has more than kLargestBufferSize - 1 positions.
inline constexpr int kLargestBufferSize = 136;
// What one line record costs in the memory budget beside its buffer.
inline constexpr std::size_t kLineRecordSize = 16;

struct TextLine {
  TextLine() = default;
  TextLine(const TextLine&) = delete;
  TextLine& operator=(const TextLine&) = delete;

  LineLink next;
  LineLink prev;
  std::uint8_t flags = 0;
  LineText text;  // capacity + 1 bytes

  Column capacity() const { return text.Capacity(); }

  // Positions 0 to capacity.
  std::span<std::uint8_t> Bytes() { return {text.get(), static_cast<std::size_t>(capacity()) + 1}; }
  std::span<const std::uint8_t> Bytes() const {
    return {text.get(), static_cast<std::size_t>(capacity()) + 1};
  }
  // The byte at a position, or a blank for a position outside 0..capacity().
  std::uint8_t CharAt(int position) const {
    return position >= 0 && position <= capacity() ? text[position] : kBlank;
  }
};

// A packed line's header: the links, the flags and the kind byte of its text.
inline constexpr std::size_t kPackedHeaderSize = 10;
static_assert(alignof(TextLine) == 1 && sizeof(TextLine) <= kLineRecordSize,
              "a line record fits the 16 bytes the budget accounts for it, at any address");
static_assert(offsetof(TextLine, text) + 1 == kPackedHeaderSize, "a packed line's positions follow its kind byte");
static_assert(kLargestBufferSize - 1 < 256 && kMaxPackedCapacity < 0x80, "capacities fit the kind byte");

// Position of the last non-blank in 1..capacity(); 0 if none.
Column LineLength(const TextLine& line);
// Column of the first non-blank; 0 for a line without one, and a line whose
// only non-blank sits at position capacity counts as blank (auto-indent).
Column FirstNonBlank(const TextLine& line);

inline void SetLineFlag(TextLine& line, std::uint8_t mask) { line.flags |= mask; }
inline void ClearLineFlag(TextLine& line, std::uint8_t mask) {
  line.flags = static_cast<std::uint8_t>(line.flags & ~mask);
}
inline bool TestLineFlag(const TextLine& line, std::uint8_t mask) { return (line.flags & mask) != 0; }

// newLine (detached) follows line; both link directions stay consistent.
inline void InsertLineAfter(TextLine& line, TextLine& newLine) {
  TextLine* const following = line.next;
  newLine.prev = &line;
  newLine.next = following;
  line.next = &newLine;
  if (following != nullptr) following->prev = &newLine;
}

}  // namespace editor
