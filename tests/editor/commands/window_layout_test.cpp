// Moving the border between two windows: rows, cursor rows, the two-row
// minimum.
#include <gtest/gtest.h>

#include "editor/commands/window_layout.h"
#include "editor/store/window_list.h"
#include "search_fixture.h"

namespace editor {
namespace {

using testing::LineAt;
using testing::StoreTest;

// Builds two stacked windows for each test. A window's top row is its status row, so rows 2-13
// hold 11 text rows, and cursorRow counts from the first text row, not from the top of the screen.
class WindowLayoutTest : public StoreTest {
 protected:
  // Two windows on rows 2-13 and 14-25, each on a text of its own.
  void OpenTwo() {
    std::vector<std::string> lines;
    // Forty lines overfill the window, so a shrunk window has further lines to scroll to.
    for (int i = 1; i <= 40; ++i) lines.push_back("line " + std::to_string(i));
    upper = &Open(lines);
    SplitWindow(ed, 1);
    lower = upper->next;
    // Set by hand to match the two windows, because the split is called directly and not through
    // the window command.
    ed.fileWindowCount = 2;
  }
  std::pair<int, int> Rows(const EditWindow& w) { return {w.topRow, w.bottomRow}; }
  // Both pointers are set by OpenTwo and hold only until the windows are removed; a test that
  // loops must call OpenTwo again.
  EditWindow* upper = nullptr;
  EditWindow* lower = nullptr;
};

TEST_F(WindowLayoutTest, TheBorderMovesWithTheArrows) {
  struct Case {
    bool inUpper, up;
    std::pair<int, int> upperRows, lowerRows;
  };
  // The direction alone decides where the border goes: up gives 2-12 and 13-25 whichever window is
  // current.
  const Case cases[] = {
      {true, true, {2, 12}, {13, 25}},    // the upper window moves its bottom border: it shrinks
      {true, false, {2, 14}, {15, 25}},
      {false, true, {2, 12}, {13, 25}},   // the lower window moves its top border: it grows
      {false, false, {2, 14}, {15, 25}},
  };
  for (const Case& c : cases) {
    OpenTwo();
    ed.currentWindow = c.inUpper ? upper : lower;
    EXPECT_TRUE(MoveWindowBorder(ed, c.up));
    EXPECT_EQ(Rows(*upper), c.upperRows);
    EXPECT_EQ(Rows(*lower), c.lowerRows);
    // The first text row must follow the moved top row, for example 14 when the lower window
    // starts on row 13.
    EXPECT_EQ(lower->firstTextRow, lower->topRow + 1);
    // Each case starts from a fresh pair, so both windows go, the second one first.
    RemoveWindow(ed, 2);
    RemoveWindow(ed, 1);
  }
}

TEST_F(WindowLayoutTest, EveryWindowKeepsTwoTextRows) {
  OpenTwo();
  int moves = 0;
  while (MoveWindowBorder(ed, true)) ++moves;
  EXPECT_EQ(moves, 9);  // 11 text rows down to 2
  EXPECT_EQ(Rows(*upper), (std::pair{2, 4}));
  EXPECT_EQ(Rows(*lower), (std::pair{5, 25}));
  ed.currentWindow = lower;
  // The loop ends only when the move is refused, here with text rows 24 and 25 left to the lower
  // window.
  while (MoveWindowBorder(ed, false)) {
  }
  EXPECT_EQ(Rows(*lower), (std::pair{23, 25}));
  EXPECT_EQ(Rows(*upper), (std::pair{2, 22}));
}

TEST_F(WindowLayoutTest, TheShrunkWindowKeepsItsCursorOnItsLine) {
  OpenTwo();
  upper->cursorLine = LineAt(*upper, 11);
  upper->cursorRow = 11;
  ed.currentWindow = upper;
  ASSERT_TRUE(MoveWindowBorder(ed, true));
  EXPECT_EQ(upper->cursorLine, LineAt(*upper, 11));
  EXPECT_EQ(upper->cursorRow, 10);
  EXPECT_EQ(upper->topLine, LineAt(*upper, 2));
}

TEST_F(WindowLayoutTest, TheLowerWindowShrunkAtItsTopKeepsItsCursorOnItsLine) {
  OpenTwo();
  std::vector<std::string> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back("lower " + std::to_string(i));
  Fill(*lower, lines);
  lower->cursorLine = LineAt(*lower, 11);
  lower->cursorRow = 11;  // its last text row (rows 15 to 25)
  ed.currentWindow = lower;
  ASSERT_TRUE(MoveWindowBorder(ed, false));
  EXPECT_EQ(Rows(*lower), (std::pair{15, 25}));
  EXPECT_EQ(lower->firstTextRow, 16);
  EXPECT_EQ(lower->cursorLine, LineAt(*lower, 11));
  // The cursor stays on screen row 25: 15 + 11 - 1 before the move, 16 + 10 - 1 after it.
  EXPECT_EQ(lower->cursorRow, 10);
  EXPECT_EQ(lower->topLine, LineAt(*lower, 2));
}

TEST_F(WindowLayoutTest, AWindowAloneHasNoBorderToMove) {
  EditWindow& w = Open({"a"});
  EXPECT_FALSE(MoveWindowBorder(ed, true));
  EXPECT_EQ(Rows(w), (std::pair{2, 25}));
}

}  // namespace
}  // namespace editor
