/*
 * Turns input bytes into bounded numbers, first byte highest.
 */
#include "choice_source.h"

namespace support {

int ByteChoices::Pick(int low, int high) {
  if (high <= low || Exhausted()) return low;
  // Widened first, since high - low can overflow an int.
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  // As many bytes as the range needs.
  std::uint64_t value = 0;
  // A range of 300 takes two bytes.
  for (std::uint64_t span = 1; span < range && !Exhausted(); span <<= 8)
    value = value << 8 | static_cast<std::uint8_t>(bytes_[at_++]);
  return static_cast<int>(low + static_cast<std::int64_t>(value % range));
}

}  // namespace support
