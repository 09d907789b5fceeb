// Which status rows a frame may leave as the terminal shows them. A status
// line counts the cursor's column or line, so it changes with every key;
// while keys come quickly its change can wait a little, and the frame of a
// typed character or a Down is then only the cursor's row (and a scroll).
#pragma once

#include "pc/scroll_log.h"
#include "pc/terminal/frame_diff.h"
#include "pc/video.h"

namespace pc {

// The status rows that next changes and that may stay as shown has them:
// all of them, or none. Only a small step qualifies: after the logged
// scrolls, each of them whole rows clear of the status rows, every other
// change lies in the cursor's row, which is no status row. Nothing is held
// when a changed status row's look on the terminal is not fully known, or
// when the log lost scrolls.
RowSet HoldableStatusRows(const ShownScreen& shown, const ScreenCells& next, const ScrollLog& scrolls,
                          RowSet statusRows, int cursorRow);

// next, with the rows of held as shown has them.
ScreenCells WithRowsAsShown(const ScreenCells& next, const ShownScreen& shown, RowSet held);

}  // namespace pc
