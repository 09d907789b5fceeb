// BIOS key bytes: the plain control bytes and the scan codes that follow a 0
// for extended keys. One table for the host decoder and the test key scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pc::key {

inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

// Scan codes of extended keys (the byte after 0).
inline constexpr std::uint8_t kShiftTab = 0x0F;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1-F10: 3Bh-44h
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kIns = 0x52;
inline constexpr std::uint8_t kDel = 0x53;
inline constexpr std::uint8_t kShiftF1 = 0x54;  // Shift-F1-F10: 54h-5Dh
inline constexpr std::uint8_t kCtrlF1 = 0x5E;   // Ctrl-F1-F10: 5Eh-67h
inline constexpr std::uint8_t kAltF1 = 0x68;    // Alt-F1-F10: 68h-71h
inline constexpr std::uint8_t kCtrlLeft = 0x73;
inline constexpr std::uint8_t kCtrlRight = 0x74;
inline constexpr std::uint8_t kCtrlEnd = 0x75;
inline constexpr std::uint8_t kCtrlPgDn = 0x76;
inline constexpr std::uint8_t kCtrlHome = 0x77;
inline constexpr std::uint8_t kAlt1 = 0x78;  // Alt-1 .. Alt-9, Alt-0: 78h-81h
inline constexpr std::uint8_t kCtrlPgUp = 0x84;
// Ctrl-Space arrives as 0 followed by 3, never as a bare 0.
inline constexpr std::uint8_t kCtrlSpace = 0x03;
// Scan codes no BIOS key has: the host's marks before and after text the
// terminal pastes (bracketed paste), so that the editor types it as it is.
inline constexpr std::uint8_t kPasteBegin = 0xF0;
inline constexpr std::uint8_t kPasteEnd = 0xF1;

inline constexpr std::uint8_t FunctionKey(int n) { return kF1 + n - 1; }
inline constexpr std::uint8_t ShiftFunctionKey(int n) { return kShiftF1 + n - 1; }

// Letters by keyboard row, with the scan code of each row's first key.
struct AltRow {
  std::string_view letters;
  std::uint8_t firstScanCode;
};
inline constexpr AltRow kAltRows[] = {
    {"QWERTYUIOP", 0x10},
    {"ASDFGHJKL", 0x1E},
    {"ZXCVBNM", 0x2C},
};
inline constexpr std::string_view kAltDigits = "1234567890";

// Scan code of Alt with a letter (either case) or a digit; nothing otherwise.
constexpr std::optional<std::uint8_t> AltScanCode(char letterOrDigit) {
  const char c = letterOrDigit >= 'a' && letterOrDigit <= 'z' ? static_cast<char>(letterOrDigit - 'a' + 'A')
                                                               : letterOrDigit;
  for (const AltRow& row : kAltRows) {
    const std::size_t at = row.letters.find(c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScanCode + at);
  }
  const std::size_t at = kAltDigits.find(c);
  if (at != std::string_view::npos) return static_cast<std::uint8_t>(kAlt1 + at);
  return std::nullopt;
}

// The letter or digit whose Alt scan code this is.
std::optional<char> AltKeyOf(std::uint8_t scanCode);

}  // namespace pc::key
