// The configuration list and its menu file record: 589 bytes, no header.
//   0    count (16-bit signed, little-endian)
//   2    current (16-bit signed, little-endian)
//   4    9 descriptions, each a length byte (0-60) and 60 positions
//   553  9 extensions, each a length byte (0-3) and 3 positions
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace switcher {

inline constexpr int kMaxConfigs = 9;
inline constexpr std::size_t kDescriptionLimit = 60;
inline constexpr std::size_t kExtensionLimit = 3;
inline constexpr std::size_t kMenuRecordSize = 589;
inline constexpr std::string_view kMenuFileName = "BootFlip.MNU";
// Where a damaged menu file is kept when a new one is created: the first of
// BootFlip.BAD, BootFlip.BA1 to BootFlip.BA9 that no file has, so that an
// earlier damaged file is never overwritten.
inline constexpr int kDamagedMenuNames = 10;
// Name n of those, 0 to 9.
std::string DamagedMenuFileName(int n);

struct ConfigEntry {
  std::string description;  // at most 60 characters
  std::string extension;    // at most 3 characters
  friend bool operator==(const ConfigEntry&, const ConfigEntry&) = default;
};

struct ConfigMenu {
  std::int16_t count = 0;    // entries in use, 1 to 9
  std::int16_t current = 1;  // installed entry, 1 to count
  std::array<ConfigEntry, kMaxConfigs> entries{};

  // Entry n, 1-based.
  ConfigEntry& Entry(int n) { return entries[static_cast<std::size_t>(n - 1)]; }
  const ConfigEntry& Entry(int n) const { return entries[static_cast<std::size_t>(n - 1)]; }
  friend bool operator==(const ConfigMenu&, const ConfigMenu&) = default;
};

using MenuRecord = std::array<std::uint8_t, kMenuRecordSize>;

// The record of the list with the given current number; strings longer than
// their limit are cut, positions after a string's length hold zeros.
MenuRecord EncodeMenuRecord(const ConfigMenu& list, std::int16_t current);

// The list a file's bytes hold, or nothing when they are not a sound record:
// not exactly 589 bytes, count not 1-9, current not 1-count, or an entry in
// use with an empty description or extension or an over-long length byte.
// Entries after count are read as empty.
std::optional<ConfigMenu> DecodeMenuRecord(std::string_view bytes);

// Whether two extensions name the same files: DOS names have one case, so
// letters compare without regard to it ("dos" is "DOS").
bool SameExtension(std::string_view a, std::string_view b);

// The highest entry number (1 to count) whose extension is text (SameExtension), or 0.
int FindConfigByExt(const ConfigMenu& list, std::string_view text);

}  // namespace switcher
