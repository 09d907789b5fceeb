/*
 * Moves a rectangle of text cells by one line in place, blanks the line that comes free and logs
 * the move with +1 for up or -1 for down.
 */
#include "pc/video.h"

#include <algorithm>

namespace pc {

namespace {

void ClampRect(int& x1, int& y1, int& x2, int& y2) {
  x1 = std::clamp(x1, 1, kScreenColumns);
  x2 = std::clamp(x2, 1, kScreenColumns);
  y1 = std::clamp(y1, 1, kScreenRows);
  y2 = std::clamp(y2, 1, kScreenRows);
}

}  // namespace

void Video::ScrollUp(int x1, int y1, int x2, int y2, std::uint8_t fill) {
  ClampRect(x1, y1, x2, y2);
  if (x1 > x2 || y1 > y2) return;
  // Runs downwards so that each row is read before it is overwritten.
  for (int row = y1; row < y2; ++row)
    for (int column = x1; column <= x2; ++column)
      At(column, row) = At(column, row + 1);
  for (int column = x1; column <= x2; ++column) At(column, y2) = Cell{' ', fill};
  scrolls_.Add({x1, y1, x2, y2, 1, fill});
}

void Video::ScrollDown(int x1, int y1, int x2, int y2, std::uint8_t fill) {
  ClampRect(x1, y1, x2, y2);
  if (x1 > x2 || y1 > y2) return;
  // Runs upwards; from the top, row y1 would be copied into every row below.
  for (int row = y2; row > y1; --row)
    for (int column = x1; column <= x2; ++column)
      At(column, row) = At(column, row - 1);
  for (int column = x1; column <= x2; ++column) At(column, y1) = Cell{' ', fill};
  scrolls_.Add({x1, y1, x2, y2, -1, fill});
}

}  // namespace pc
