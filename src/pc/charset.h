// The PC character set (code page 437 with the glyphs of codes 1-31 and 127)
// and its Unicode forms, both ways.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The glyph a cell with this code shows.
char32_t PcToUnicode(std::uint8_t code);
// The code of a character typed or shown; nothing when the set lacks it.
// Control characters (below 20h, and 7Fh) map to their own codes.
std::optional<std::uint8_t> UnicodeToPc(char32_t unicode);

// Letters a to z as A to Z; every other code, accented letters too, unchanged.
constexpr std::uint8_t UpperCase(std::uint8_t code) {
  return code >= 'a' && code <= 'z' ? static_cast<std::uint8_t>(code - 'a' + 'A') : code;
}

void AppendUtf8(std::string& out, char32_t unicode);
std::string PcToUtf8(std::string_view pcText);
// Characters the set lacks and malformed bytes are dropped.
std::string Utf8ToPc(std::string_view utf8);

}  // namespace pc
