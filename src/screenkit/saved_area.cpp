/*
 * Copies a clipped rectangle of screen cells out of video memory and writes it back later, with
 * the cursor handled separately. Callers clip first, because saving and restoring index the screen
 * without checking bounds.
 */
#include "screenkit/saved_area.h"

#include <algorithm>

namespace screenkit {

SavedCursor TakeCursor(const pc::Video& video) {
  return SavedCursor{video.CursorColumn(), video.CursorRow(), video.CursorShape()};
}

void PutCursor(pc::Video& video, const SavedCursor& cursor) {
  video.SetCursor(cursor.column, cursor.row);
  video.SetCursorShape(cursor.shape);
}

ScreenRect ClipRect(int x1, int y1, int x2, int y2) {
  ScreenRect rect{std::max(x1, 1), std::max(y1, 1), std::min(x2, pc::kScreenColumns),
                  std::min(y2, pc::kScreenRows)};
  // Every empty result becomes the same default rectangle, whichever side was off screen.
  if (rect.Empty()) return ScreenRect{};
  return rect;
}

SavedArea SaveArea(const pc::Video& video, ScreenRect rect) {
  SavedArea area{rect, {}};
  if (rect.Empty()) return area;
  area.cells.reserve(static_cast<std::size_t>((rect.x2 - rect.x1 + 1) * (rect.y2 - rect.y1 + 1)));
  for (int row = rect.y1; row <= rect.y2; ++row)
    for (int column = rect.x1; column <= rect.x2; ++column) area.cells.push_back(video.At(column, row));
  return area;
}

void RestoreArea(pc::Video& video, const SavedArea& area) {
  if (area.rect.Empty()) return;
  std::size_t i = 0;
  // Must walk the cells in the order SaveArea stored them, since only the running index links a
  // cell to its place.
  for (int row = area.rect.y1; row <= area.rect.y2; ++row)
    for (int column = area.rect.x1; column <= area.rect.x2; ++column) video.At(column, row) = area.cells[i++];
}

}  // namespace screenkit
