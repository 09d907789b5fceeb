// Copies of screen rectangles and of the cursor, taken before the kit draws
// over them and given back later.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace screenkit {

struct SavedCursor {
  int column = 1;
  int row = 1;
  std::uint16_t shape = pc::kCursorUnderlineColour;
};

SavedCursor TakeCursor(const pc::Video& video);
void PutCursor(pc::Video& video, const SavedCursor& cursor);

// A rectangle already clipped to the screen; empty when x1 > x2 or y1 > y2.
struct ScreenRect {
  int x1 = 1;
  int y1 = 1;
  int x2 = 0;
  int y2 = 0;
  bool Empty() const { return x1 > x2 || y1 > y2; }
};

// Clips a rectangle given in screen places to the 80 x 25 screen.
ScreenRect ClipRect(int x1, int y1, int x2, int y2);

struct SavedArea {
  ScreenRect rect;
  std::vector<pc::Cell> cells;  // row by row
};

SavedArea SaveArea(const pc::Video& video, ScreenRect rect);
void RestoreArea(pc::Video& video, const SavedArea& area);

}  // namespace screenkit
