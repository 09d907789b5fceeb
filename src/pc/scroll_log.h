// The BIOS scrolls made since the screen was last shown, so that a host can
// show a scroll of rows as a terminal scroll instead of repainting them.
// Runs of scrolls of one rectangle in one direction are kept as one entry;
// past its capacity the log only says that scrolls were lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pc {

struct ScrollRecord {
  int left = 1;  // columns and rows of the rectangle, 1-based, inclusive
  int top = 1;
  int right = 1;
  int bottom = 1;
  int lines = 0;  // > 0: the content moved up that many lines; < 0: down
  std::uint8_t fill = 0x07;  // attribute of the blanks that came in
  friend bool operator==(const ScrollRecord&, const ScrollRecord&) = default;
};

class ScrollLog {
 public:
  static constexpr std::size_t kCapacity = 16;

  void Add(const ScrollRecord& scroll);
  std::span<const ScrollRecord> Records() const { return {records_.data(), count_}; }
  // Scrolls were made that the records do not hold.
  bool Lost() const { return lost_; }
  void Clear() {
    count_ = 0;
    lost_ = false;
  }

 private:
  std::array<ScrollRecord, kCapacity> records_{};
  std::size_t count_ = 0;
  bool lost_ = false;
};

}  // namespace pc
