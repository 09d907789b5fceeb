/*
 * Maps an Alt scan code back to its letter or digit, the reverse of AltScanCode.
 */
#include "pc/key_codes.h"

#include <string_view>

namespace pc::key {

std::optional<char> AltKeyOf(std::uint8_t scanCode) {
  for (const AltRow& row : kAltRows) {
    // 12h is offset 2 from 10h: E.
    if (scanCode >= row.firstScanCode && scanCode < row.firstScanCode + row.letters.size())
      return row.letters[scanCode - row.firstScanCode];
  }
  if (scanCode >= kAlt1 && scanCode < kAlt1 + kAltDigits.size())
    return kAltDigits[scanCode - kAlt1];
  return std::nullopt;
}

}  // namespace pc::key
