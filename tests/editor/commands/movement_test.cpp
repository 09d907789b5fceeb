// Cursor movement and scrolling on small texts, in a window of five text
// rows: the edges of every move, the scroll steps they report, and jumps to
// remembered positions inside, above and below the window and in another
// window.
#include <gtest/gtest.h>

#include "editor/commands/goto_position.h"
#include "editor/io/messages.h"
#include "editor/commands/movement.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/window_list.h"
#include "text_fixture.h"

namespace editor {
namespace {

using testing::LineAt;
using testing::Numbered;

// A window of five text rows (rows 2 to 7, status line on row 2).
class Movement : public testing::TextTest {
 protected:
  void OpenNumbered(int count) { Open(Numbered(count), 2, 6); }
};

struct Where {
  int line, row, top, column;
  friend bool operator==(const Where&, const Where&) = default;
};

// Found by gtest through the type's namespace, so a failed EXPECT_EQ prints the four numbers
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Where& w) {
  return os << "{line " << w.line << ", row " << w.row << ", top " << w.top << ", column " << w.column << "}";
}

TEST_F(Movement, LineAndScrollMovesAtTheirEdges) {
  struct Case {
    const char* name;
    std::int16_t (*move)(EditorState&);
    Where from;
    Where to;
    // In these cases it equals from.top - to.top: -1 when the next line comes on top, 1 when the
    // previous one does, 0 when the top stays, even if the cursor moved.
    int step;  // the scroll step or pending-scroll change reported
  };
  const Case cases[] = {
      {"LineDown within the window", LineDown,
       {.line = 3, .row = 3, .top = 1, .column = 4}, {.line = 4, .row = 4, .top = 1, .column = 4}, 0},
      {"LineDown on the last row scrolls", LineDown,
       {.line = 5, .row = 5, .top = 1, .column = 4}, {.line = 6, .row = 5, .top = 2, .column = 4}, -1},
      {"LineDown on the last line", LineDown,
       {.line = 10, .row = 5, .top = 6, .column = 4}, {.line = 10, .row = 5, .top = 6, .column = 4}, 0},
      {"LineUp within the window", LineUp,
       {.line = 4, .row = 2, .top = 3, .column = 1}, {.line = 3, .row = 1, .top = 3, .column = 1}, 0},
      {"LineUp on the first row scrolls", LineUp,
       {.line = 4, .row = 1, .top = 4, .column = 1}, {.line = 3, .row = 1, .top = 3, .column = 1}, 1},
      {"LineUp on the first line", LineUp,
       {.line = 1, .row = 1, .top = 1, .column = 1}, {.line = 1, .row = 1, .top = 1, .column = 1}, 0},
      {"ScrollUp keeps the cursor line", ScrollUp,
       {.line = 5, .row = 2, .top = 4, .column = 1}, {.line = 5, .row = 3, .top = 3, .column = 1}, 1},
      {"ScrollUp on the last row keeps the row", ScrollUp,
       {.line = 8, .row = 5, .top = 4, .column = 1}, {.line = 7, .row = 5, .top = 3, .column = 1}, 1},
      {"ScrollUp at the first line", ScrollUp,
       {.line = 2, .row = 2, .top = 1, .column = 1}, {.line = 2, .row = 2, .top = 1, .column = 1}, 0},
      {"ScrollDown keeps the cursor line", ScrollDown,
       {.line = 5, .row = 2, .top = 4, .column = 1}, {.line = 5, .row = 1, .top = 5, .column = 1}, -1},
      {"ScrollDown on the first row keeps the row", ScrollDown,
       {.line = 4, .row = 1, .top = 4, .column = 1}, {.line = 5, .row = 1, .top = 5, .column = 1}, -1},
      {"ScrollDown with the last line on top", ScrollDown,
       {.line = 10, .row = 1, .top = 10, .column = 1}, {.line = 10, .row = 1, .top = 10, .column = 1}, 0},
  };
  for (const Case& c : cases) {
    OpenNumbered(10);
    // Place takes the column before the row, unlike the field order of Where.
    Place(c.from.line, c.from.column, c.from.row);
    const int step = c.move(ed);
    EXPECT_EQ((Where{CursorLineNumber(), W().cursorRow, TopLineNumber(), W().cursorColumn}), c.to) << c.name;
    // The window's own cursorLineNumber field is compared as well, because a move has to update it
    // together with the cursor.
    EXPECT_EQ(W().cursorLineNumber, c.to.line) << c.name;
    EXPECT_EQ(step, c.step) << c.name;
    // Each pass opens a window of its own, so this one goes first.
    RemoveWindow(ed, 1);
  }
}

TEST_F(Movement, PageAndTextMoves) {
  struct Case {
    const char* name;
    // These moves return nothing, so only the resulting position can be compared.
    void (*move)(EditorState&);
    int lines;
    Where from;
    Where to;
  };
  const Case cases[] = {
      {"PageDown moves the window and the cursor", PageDown, 20,
       {.line = 3, .row = 3, .top = 1, .column = 7}, {.line = 7, .row = 3, .top = 5, .column = 7}},
      // At the last line the window still scrolls; the cursor stays on the
      // last line and moves up the screen.
      {"PageDown at the last line", PageDown, 10,
       {.line = 10, .row = 5, .top = 6, .column = 2}, {.line = 10, .row = 1, .top = 10, .column = 2}},
      {"PageDown near the end", PageDown, 10,
       {.line = 6, .row = 3, .top = 4, .column = 1}, {.line = 10, .row = 3, .top = 8, .column = 1}},
      // Near the start the remaining steps move the cursor up.
      {"PageUp near the start", PageUp, 20,
       {.line = 5, .row = 3, .top = 3, .column = 1}, {.line = 1, .row = 1, .top = 1, .column = 1}},
      {"PageUp in the middle", PageUp, 20,
       {.line = 12, .row = 2, .top = 11, .column = 1}, {.line = 8, .row = 2, .top = 7, .column = 1}},
      {"TextStart", GoTextStart, 20,
       {.line = 12, .row = 2, .top = 11, .column = 9}, {.line = 1, .row = 1, .top = 1, .column = 1}},
      {"TextEnd", TextEnd, 20,
       {.line = 3, .row = 3, .top = 1, .column = 1}, {.line = 20, .row = 5, .top = 16, .column = 8}},
      {"WindowTop", CursorToTopRow, 20,
       {.line = 12, .row = 4, .top = 9, .column = 3}, {.line = 9, .row = 1, .top = 9, .column = 3}},
      {"WindowBottom", CursorToBottomRow, 20,
       {.line = 10, .row = 2, .top = 9, .column = 3}, {.line = 13, .row = 5, .top = 9, .column = 3}},
      {"WindowBottom on a short text", CursorToBottomRow, 3,
       {.line = 1, .row = 1, .top = 1, .column = 3}, {.line = 3, .row = 3, .top = 1, .column = 3}},
      {"LineEnd", LineEnd, 3,
       {.line = 2, .row = 2, .top = 1, .column = 1}, {.line = 2, .row = 2, .top = 1, .column = 7}},
      {"LineStart", LineStart, 3,
       {.line = 2, .row = 2, .top = 1, .column = 5}, {.line = 2, .row = 2, .top = 1, .column = 1}},
  };
  for (const Case& c : cases) {
    Open(Numbered(c.lines), 2, 6);
    Place(c.from.line, c.from.column, c.from.row);
    c.move(ed);
    EXPECT_EQ((Where{CursorLineNumber(), W().cursorRow, TopLineNumber(), W().cursorColumn}), c.to) << c.name;
    RemoveWindow(ed, 1);
  }
}

// The cursor is placed only once, so a line number left wrong by one move carries over into the
// next. By the steps in the tables above, the cursor line goes from 1 to 5, 6, 6, 2 and 2.
TEST_F(Movement, LineByLineMovesKeepTheLineNumber) {
  OpenNumbered(20);
  Place(1, 1);
  PageDown(ed);
  LineDown(ed);
  ScrollDown(ed);
  PageUp(ed);
  ScrollUp(ed);
  EXPECT_EQ(W().cursorLineNumber, CursorLineNumber());
}

TEST_F(Movement, CharMovesStopAtColumnOneAnd132) {
  OpenNumbered(2);
  Place(1, 1);
  CharLeft(ed);
  EXPECT_EQ(W().cursorColumn, 1);
  // The column may lie far beyond the end of the line's text; only column 132 stops the move.
  Place(1, 131);
  CharRight(ed);
  EXPECT_EQ(W().cursorColumn, 132);
  CharRight(ed);
  EXPECT_EQ(W().cursorColumn, 132);
  CharLeft(ed);
  EXPECT_EQ(W().cursorColumn, 131);
  // The text has a second line, so this shows that CharRight at column 132 does not wrap to it.
  EXPECT_EQ(CursorLineNumber(), 1);
}

TEST_F(Movement, LineEndStopsAt132OnALongerLine) {
  OpenNumbered(2);
  // The end of 134 characters would be column 135, past the last column the cursor may take.
  PutLong(1, std::string(134, 'x'));
  Place(1, 1);
  LineEnd(ed);
  EXPECT_EQ(W().cursorColumn, 132);
}

TEST_F(Movement, GotoPositionInsideAboveAndBelowTheWindow) {
  struct Case {
    const char* name;
    Where from;
    int target;
    Where to;
  };
  const Case cases[] = {
      {"inside, no scroll", {8, 3, 6, 1}, 9, {9, 4, 6, 7}},
      {"inside, above the cursor", {8, 3, 6, 1}, 6, {6, 1, 6, 7}},
      {"inside, above the cursor, below the top", {10, 5, 6, 1}, 8, {8, 3, 6, 7}},
      {"above the window: first row", {8, 3, 6, 1}, 2, {2, 1, 2, 7}},
      {"below the window: last row", {8, 3, 6, 1}, 15, {15, 5, 11, 7}},
  };
  for (const Case& c : cases) {
    OpenNumbered(20);
    Place(c.from.line, c.from.column, c.from.row);
    // The table holds line numbers because a position points to the line itself, and each pass has
    // a new text to look it up in.
    GotoPosition(ed, {Line(c.target), 7});
    EXPECT_EQ((Where{CursorLineNumber(), W().cursorRow, TopLineNumber(), W().cursorColumn}), c.to) << c.name;
    RemoveWindow(ed, 1);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(Movement, GotoPositionIntoTheOtherWindow) {
  EditWindow& upper = Open(Numbered(20), 2, 12);
  SplitWindow(ed, 1);
  EditWindow& lower = *upper.next;
  Fill(lower, Numbered(30));
  Place(4, 3, 2);
  TextLine* target = LineAt(lower, 25);
  // The position names a line and a column but no window, so the jump has to find the window whose
  // text holds the line and make it current.
  GotoPosition(ed, {target, 5});
  EXPECT_EQ(ed.currentWindow, &lower);
  EXPECT_EQ(lower.cursorLine, target);
  EXPECT_EQ(lower.cursorColumn, 5);
  // The window left behind keeps its cursor.
  EXPECT_EQ(upper.cursorLine, LineAt(upper, 4));
  EXPECT_EQ(upper.cursorRow, 2);
  EXPECT_EQ(upper.cursorColumn, 3);
}

TEST_F(Movement, GotoPositionRefusesUnsetAndUnshownPositions) {
  OpenNumbered(5);
  Place(3, 2, 3);
  // An empty position stands for a marker that was never set.
  GotoPosition(ed, {});
  // Cleared so that the check at the end proves that the second refusal sets the flag by itself.
  ed.errorFlag = false;
  // A line in the deleted-line store belongs to no window's text.
  TextLine* gone = Line(5);
  Line(4)->next = nullptr;
  KeepDeletedLine(ed, gone);
  GotoPosition(ed, {gone, 1});
  EXPECT_EQ(messages, (std::vector<int>{kMessageMarkerNotSet, kMessageMarkerNotViewable}));
  EXPECT_TRUE(ed.errorFlag);
  EXPECT_EQ((Where{CursorLineNumber(), W().cursorRow, TopLineNumber(), W().cursorColumn}), (Where{3, 3, 1, 2}));
}

}  // namespace
}  // namespace editor
