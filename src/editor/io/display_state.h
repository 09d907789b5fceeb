// What the display owes the screen (dirty flags, pending one-line scrolls),
// the message line's buffer, and the line numbers it last counted.
#pragma once

#include <array>
#include <cstdint>

#include "editor/store/editor_state.h"

namespace editor {

inline constexpr int kMessageLineSize = 255;

// The message line: the first screenWidth characters show on messageRow;
// messageColumn (1-based) is where the next text is appended.
struct MessageLine {
  std::array<std::uint8_t, kMessageLineSize> text = Blanks();
  std::int16_t messageColumn = 1;

  static constexpr std::array<std::uint8_t, kMessageLineSize> Blanks() {
    std::array<std::uint8_t, kMessageLineSize> blanks{};
    blanks.fill(' ');
    return blanks;
  }
};

// The line whose number a window's cursorLineNumber was last counted for,
// and the store's lineListGeneration at that time. While both still hold,
// the number is right and is not counted again; after a move of the cursor
// alone it is found from the distance to that line.
struct LineCount {
  const TextLine* countedLine = nullptr;
  std::uint32_t countedGeneration = 0;
  std::int32_t countedNumber = 0;
};

struct DisplayState {
  bool screenDirty = true;
  bool cursorDirty = true;
  bool redrawInterruptible = true;
  // One-line scrolls of the current window not yet shown; positive: the
  // text moved down (a line enters at the top).
  std::int16_t pendingScroll = 0;
  MessageLine messageLine;
  // One per record of the window pool.
  std::array<LineCount, kWindowPoolSize> lineCounts{};
};

}  // namespace editor
