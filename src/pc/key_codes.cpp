/*
 * Finds Alt scan codes from letters and digits, and the reverse, by position in the same row
 * strings, so the two directions agree.
 */
#include "pc/key_codes.h"

#include <cctype>
#include <string_view>

namespace pc::key {

namespace {

// Letters by keyboard row, with the scan code of each row's first key.
struct AltRow {
  std::string_view letters;
  std::uint8_t firstScanCode;
};
constexpr AltRow kAltRows[] = {
    {"QWERTYUIOP", 0x10},
    {"ASDFGHJKL", 0x1E},
    {"ZXCVBNM", 0x2C},
};
// The 0 comes last because its scan code follows that of 9: 78h + 9 = 81h.
constexpr std::string_view kAltDigits = "1234567890";

}  // namespace

std::optional<std::uint8_t> AltScanCode(char letterOrDigit) {
  // The cast to unsigned char matters because toupper is undefined for negative values other than
  // EOF.
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letterOrDigit)));
  for (const AltRow& row : kAltRows) {
    auto at = row.letters.find(c);
    // S is at 1 in the second row, so 1Eh + 1 = 1Fh.
    if (at != std::string_view::npos)
      return static_cast<std::uint8_t>(row.firstScanCode + at);
  }
  auto at = kAltDigits.find(c);
  if (at != std::string_view::npos) return static_cast<std::uint8_t>(kAlt1 + at);
  return std::nullopt;
}

std::optional<char> AltKeyOf(std::uint8_t scanCode) {
  for (const AltRow& row : kAltRows) {
    if (scanCode >= row.firstScanCode && scanCode < row.firstScanCode + row.letters.size())
      return row.letters[scanCode - row.firstScanCode];
  }
  if (scanCode >= kAlt1 && scanCode < kAlt1 + kAltDigits.size())
    return kAltDigits[scanCode - kAlt1];
  return std::nullopt;
}

}  // namespace pc::key
