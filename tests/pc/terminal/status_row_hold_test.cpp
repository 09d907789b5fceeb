// Which status rows a frame may leave as the terminal shows them: only in
// a small step (changes in the status rows and the cursor's row, after
// scrolls that leave the status rows alone), never the cursor's row or a
// row the terminal's look of which is not known.
#include "pc/terminal/status_row_hold.h"

#include <gtest/gtest.h>

#include <string>

#include "editor_screen.h"

namespace pc {
namespace {

// Each case starts with the terminal showing the whole editor screen, then changes the video, and
// in some cases what is known of the terminal. The expected set is all or nothing: one thing that
// rules out holding empties it, even for status rows that would qualify alone.
TEST(StatusRowHoldTest, OnlyASmallStepHoldsItsStatusRows) {
  struct Case {
    const char* what;
    void (*change)(Video&, ShownScreen&);
    RowSet statusRows;
    RowSet held;
  };
  const Case cases[] = {
      {"the cursor on one status row, the other changes", [](Video& v, ShownScreen&) {
         // The cursor ends on row 13, itself a marked row that changes, so row 2 is not held
         // either.
         Put(v, 33, 2, "2", kStatus);
         Put(v, 33, 13, "2", kStatus);
         v.SetCursor(34, 13);
       }, Rows({2, 13}), Rows({})},
      {"a typed character and the column", [](Video& v, ShownScreen&) {
         Put(v, 1, 3, "xDEVICE=DRIVER1001");
         Put(v, 33, 2, "2", kStatus);
         v.SetCursor(2, 3);
       }, Rows({2}), Rows({2})},
      {"a Down within the window: the line number alone", [](Video& v, ShownScreen&) {
         Put(v, 23, 2, "2", kStatus);
         v.SetCursor(1, 4);
       }, Rows({2}), Rows({2})},
      {"a Down that scrolls, the new line on the cursor's row", [](Video& v, ShownScreen&) {
         // Rows 3 to 25 move up and row 25 comes in. The new text there is on the cursor's row, so
         // beyond the scroll only rows 2 and 25 differ.
         v.ScrollUp(1, 3, 80, 25, kText);
         Put(v, 1, 25, "DEVICE=DRIVER1024");
         Put(v, 23, 2, "24", kStatus);
         v.SetCursor(1, 25);
       }, Rows({2}), Rows({2})},
      {"both windows' status rows", [](Video& v, ShownScreen&) {
         Put(v, 33, 2, "2", kStatus);
         Put(v, 33, 13, "2", kStatus);
         v.SetCursor(2, 3);
       }, Rows({2, 13}), Rows({2, 13})},
      {"another row changes too", [](Video& v, ShownScreen&) {
         Put(v, 33, 2, "2", kStatus);
         Put(v, 1, 10, "x");
       }, Rows({2}), Rows({})},
      {"the message row changes too", [](Video& v, ShownScreen&) {
         Put(v, 33, 2, "2", kStatus);
         Put(v, 1, 1, "Find:", kMessage);
       }, Rows({2}), Rows({})},
      {"the cursor on the status row (typing into it)", [](Video& v, ShownScreen&) {
         Put(v, 33, 2, "2", kStatus);
         v.SetCursor(34, 2);
       }, Rows({2}), Rows({})},
      {"a scroll whose row that comes in is not the cursor's", [](Video& v, ShownScreen&) {
         // The same scroll as above, but with the cursor on row 24 the new text in row 25 is a
         // change outside its row.
         v.ScrollUp(1, 3, 80, 25, kText);
         Put(v, 1, 25, "DEVICE=DRIVER1024");
         Put(v, 23, 2, "24", kStatus);
         v.SetCursor(1, 24);
       }, Rows({2}), Rows({})},
      {"a scroll over the status row", [](Video& v, ShownScreen&) {
         // The scrolled area begins at row 2, so the status row itself moves.
         v.ScrollUp(1, 2, 80, 25, kText);
         Put(v, 23, 2, "2", kStatus);
         v.SetCursor(1, 25);
       }, Rows({2}), Rows({})},
      {"a scroll of part of the rows' width", [](Video& v, ShownScreen&) {
         // Only columns 1 to 40 move; the right half of each row stays.
         v.ScrollUp(1, 3, 40, 25, kText);
         Put(v, 23, 2, "2", kStatus);
         v.SetCursor(1, 25);
       }, Rows({2}), Rows({})},
      {"scrolls lost from the log", [](Video& v, ShownScreen& shown) {
         // Blank text rows: the scrolls the log kept would explain the screen.
         for (int row = 3; row <= kScreenRows; ++row) Put(v, 1, row, std::string(kScreenColumns, ' '));
         // Taken again after the blanking, so that the blank rows count as shown already and are
         // no change of their own.
         shown.cells = v.Cells();
         // Tops 3 to 24 make 22 scrolls, no two of the same area.
         for (int top = 3; top <= 24; ++top) v.ScrollUp(1, top, 80, 25, kText);
         Put(v, 23, 2, "2", kStatus);
         v.SetCursor(1, 25);
       }, Rows({2}), Rows({})},
      {"no status rows marked", [](Video& v, ShownScreen&) {
         // Without a mark, row 2 is a row like the others and its change must be sent.
         Put(v, 33, 2, "2", kStatus);
       }, Rows({}), Rows({})},
      {"a status row whose look is not known", [](Video& v, ShownScreen& shown) {
         Put(v, 33, 2, "2", kStatus);
         // Cells are numbered from 0 by rows, so this is row 2, column 71: not the cell written at
         // column 33, yet one unknown cell is enough to rule out the row.
         shown.unknown.set(1 * kScreenColumns + 70);
       }, Rows({2}), Rows({})},
      {"one changed status row's look is not known", [](Video& v, ShownScreen& shown) {
         Put(v, 33, 2, "2", kStatus);
         Put(v, 33, 13, "2", kStatus);
         // Row 13, column 71. Row 2 is fully known but is not held without row 13.
         shown.unknown.set(12 * kScreenColumns + 70);
       }, Rows({2, 13}), Rows({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Video video = EditorScreen();
    ShownScreen shown;
    shown.cells = video.Cells();
    // Runs after the copy above, so the shown cells keep the state before the change.
    c.change(video, shown);
    EXPECT_EQ(HoldableStatusRows(shown, video.Cells(), video.Scrolls(), c.statusRows, video.CursorRow()), c.held);
  }
}

TEST(StatusRowHoldTest, HeldRowsAreTakenFromWhatTheTerminalShows) {
  Video video = EditorScreen();
  ShownScreen shown;
  shown.cells = video.Cells();
  Put(video, 33, 2, "2", kStatus);
  Put(video, 1, 3, "x");
  // Rows 2 and 3 both differ from the terminal, but only row 2 is named as held, so row 3 must
  // still come from the video.
  const ScreenCells sent = WithRowsAsShown(video.Cells(), shown, Rows({2}));
  for (int column = 1; column <= kScreenColumns; ++column) {
    const int i = column - 1;
    // Row r starts at (r - 1) * kScreenColumns: this is row 2, the next line row 3. At column 33,
    // i is 32 and the cell must be the one from before the "2" was put.
    EXPECT_EQ(sent[kScreenColumns + i], shown.cells[kScreenColumns + i]) << column;
    EXPECT_EQ(sent[2 * kScreenColumns + i], video.Cells()[2 * kScreenColumns + i]) << column;
  }
}

}  // namespace
}  // namespace pc
