/*
 * Decides whether the status rows of a frame can wait, and builds the cells of a frame that leaves
 * them out. The decision replays the logged scrolls on a copy of the shown screen, and a single
 * disqualifying change gives an empty set.
 */
#include "pc/terminal/status_row_hold.h"

#include <algorithm>

namespace pc {

RowSet HoldableStatusRows(const ShownScreen& shown, const ScreenCells& next, const ScrollLog& scrolls,
                          RowSet statusRows, int cursorRow) {
  if (statusRows.none() || scrolls.Lost()) return {};
  // What the terminal would show after the scrolls; the rows they bring in
  // count as unknown, so they are changes too.
  ShownScreen moved = shown;
  for (const ScrollRecord& scroll : scrolls.Records()) {
    if (scroll.left != 1 || scroll.right != kScreenColumns) return {};
    for (int row = scroll.top; row <= scroll.bottom; ++row)
      if (statusRows[row - 1]) return {};
    ApplyScroll(moved, scroll.top, scroll.bottom, scroll.lines, scroll.fill, false);
  }
  if (statusRows[cursorRow - 1]) return {};
  RowSet held;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (moved.RowMatches(next, row)) continue;
    // Tested before RowKnown, so the cursor's row may be one a scroll brought in: scrolling up by
    // one with the cursor on the bottom row qualifies, by two does not.
    if (row == cursorRow) continue;
    if (!statusRows[row - 1] || !moved.RowKnown(row)) return {};
    held.set(row - 1);
  }
  return held;
}

ScreenCells WithRowsAsShown(const ScreenCells& next, const ShownScreen& shown, RowSet held) {
  ScreenCells cells = next;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (!held[row - 1]) continue;
    const auto first = static_cast<std::ptrdiff_t>((row - 1) * kScreenColumns);
    std::copy_n(shown.cells.begin() + first, kScreenColumns, cells.begin() + first);
  }
  return cells;
}

}  // namespace pc
