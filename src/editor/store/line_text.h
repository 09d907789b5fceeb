// Where a line's characters are. A line read from a file into fresh memory is
// packed (packed_lines.h): its positions follow this byte, which holds its
// capacity. Every other line refers to a buffer elsewhere: the distance to it
// (region_distance.h) and the capacity follow this byte instead. A packed line
// that grows refers to its new buffer the same way, and its first byte keeps
// the capacity it was packed with, which the packed area reads to walk over
// it. Read as the buffer's address: text.get(), text[i].
#pragma once

#include <cstdint>

#include "editor/store/region_distance.h"
#include "editor/store/text_position.h"

namespace editor {

// The largest capacity a packed line can have (kind bytes 0 to this value).
inline constexpr int kMaxPackedCapacity = 126;

class LineText {
 public:
  LineText() = default;
  LineText(const LineText&) = delete;
  LineText& operator=(const LineText&) = delete;

  std::uint8_t* get() const {
    std::uint8_t* after = Body();
    return IsReferred() ? AddressAt(after, LoadDistance(after)) : after;
  }
  std::uint8_t& operator[](int position) const { return get()[position]; }

  Column Capacity() const { return IsReferred() ? static_cast<Column>(body_[4]) : static_cast<Column>(kind_); }

  // Refers to buffer, which holds positions 0 to capacity; a packed line's
  // own positions are left behind.
  void Refer(std::uint8_t* buffer, Column capacity) {
    kind_ |= kReferredBit;
    StoreDistance(body_, DistanceFrom(body_, buffer));
    body_[4] = static_cast<std::uint8_t>(capacity);
  }
  // A referred line's capacity changes, its buffer stays (the line snapshot).
  void SetCapacity(Column capacity) { body_[4] = static_cast<std::uint8_t>(capacity); }

  // The line is packed with positions 0 to capacity after this byte.
  void Pack(Column capacity) { kind_ = static_cast<std::uint8_t>(capacity); }
  bool IsPacked() const { return kind_ != kNotPacked; }
  // A packed line's own positions (get() while it has not grown).
  std::uint8_t* OwnPositions() const { return Body(); }
  // The positions are a packed line's own, right after this byte.
  bool IsInline() const { return !IsReferred(); }
  // The capacity a packed line was packed with.
  Column PackedCapacity() const { return static_cast<Column>(kind_ & ~kReferredBit); }

 private:
  static constexpr std::uint8_t kReferredBit = 0x80;
  static constexpr std::uint8_t kNotPacked = 0xff;

  bool IsReferred() const { return (kind_ & kReferredBit) != 0; }
  // The bytes after the kind byte: a packed line's positions run on past
  // body_, over the rest of its packed record.
  std::uint8_t* Body() const { return const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>(this)) + 1; }

  std::uint8_t kind_ = kNotPacked;
  std::uint8_t body_[5] = {};  // distance to the buffer, capacity
};

}  // namespace editor
