// The editor's video state, set up on every entry into the editor: the
// screen's layout, the adapter path, the attribute roles, the cursor shapes,
// and the row image every painted row is composed in.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video.h"

namespace editor {

inline constexpr std::uint16_t kColourSegment = 0xB800;
inline constexpr std::uint16_t kMonochromeSegment = 0xB000;
inline constexpr std::uint8_t kMonochromeVideoMode = 7;

// The attribute of each role.
struct AttributeRoles {
  std::uint8_t text = 0x07;     // window text and blank window cells
  std::uint8_t block = 0x0F;    // the shown block, control characters
  std::uint8_t status = 0x70;   // status lines, marker digits, found text
  std::uint8_t message = 0x07;  // the message line, typed prompt answers
  friend bool operator==(const AttributeRoles&, const AttributeRoles&) = default;
};

inline constexpr AttributeRoles kMonochromeAttributes{0x07, 0x0F, 0x70, 0x07};
inline constexpr AttributeRoles kColourAttributes{0x1E, 0x17, 0x38, 0x0F};

// One screen row: position k (0-based here) becomes screen column k + 1.
using RowBuffer = std::array<pc::Cell, pc::kScreenColumns>;

struct VideoState {
  std::int16_t screenWidth = pc::kScreenColumns;
  std::int16_t messageRow = 1;
  std::int16_t firstWindowRow = 2;
  std::int16_t lastScreenRow = pc::kScreenRows;
  std::int16_t windowAreaRows = 24;
  std::uint8_t videoMode = 3;
  std::uint16_t videoSegment = kColourSegment;
  bool retraceWait = false;
  std::uint16_t overwriteCursor = 0x0607;
  std::uint16_t insertCursor = 0x0507;
  AttributeRoles attributes = kMonochromeAttributes;
  std::uint8_t controlAttribute = kMonochromeAttributes.block;
  RowBuffer rowBuffer{};
};

}  // namespace editor
