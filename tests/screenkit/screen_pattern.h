// A screen where every cell differs from its neighbours, so that any cell a
// window fails to give back shows up.
#pragma once

#include <cstdint>

#include "pc/video.h"

namespace screenkit_test {

inline void FillPattern(pc::Video& video, int seed = 0) {
  for (int row = 1; row <= pc::kScreenRows; ++row)
    for (int column = 1; column <= pc::kScreenColumns; ++column)
      video.At(column, row) = pc::Cell{static_cast<std::uint8_t>('!' + (column + row * 7 + seed) % 90),
                                       static_cast<std::uint8_t>((column * 3 + row + seed) % 128)};
  video.SetCursor(17, 9);
  video.SetCursorShape(0x0405);
}

}  // namespace screenkit_test
