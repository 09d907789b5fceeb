// A remembered place in a text: a line (nil when the place is not set) and a
// 1-based column.
#pragma once

#include <cstdint>

namespace editor {

struct TextLine;

// Columns, rows, positions and counts of the editor are 16-bit signed.
using Column = std::int16_t;

inline constexpr int kMaxColumn = INT16_MAX;

// Clamps a wide intermediate result into the 16-bit column range [low, 32767].
inline Column ClampColumn(int value, int low = 1) {
  if (value < low) value = low;
  if (value > kMaxColumn) value = kMaxColumn;
  return static_cast<Column>(value);
}

struct TextPosition {
  TextLine* line = nullptr;
  Column column = 0;

  bool IsSet() const { return line != nullptr; }
  void Clear() {
    line = nullptr;
    column = 0;
  }
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// One of the five numbered markers: a remembered place like any other.
using TextMarker = TextPosition;

}  // namespace editor
