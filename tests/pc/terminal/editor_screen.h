// The editor's screen for the host screen tests: message row 1, status
// row 2, text rows 3-25 holding start-up lines of 17 characters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "pc/video.h"

namespace pc {

inline constexpr std::uint8_t kText = 0x1E;     // yellow on blue
inline constexpr std::uint8_t kStatus = 0x38;   // dark grey on cyan
inline constexpr std::uint8_t kMessage = 0x0F;  // white on black

// The text's characters from (column, row) on, in one attribute.
void Put(Video& video, int column, int row, std::string_view text, std::uint8_t attribute = kText);

// The set of the rows (1-25).
RowSet Rows(std::initializer_list<int> rows);

// The screen with line firstLine on row 3, the cursor on its first column.
Video EditorScreen(int firstLine = 1);

}  // namespace pc
