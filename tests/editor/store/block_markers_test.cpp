// The block and markers: tests on them, setting and hiding, and how they
// follow insertions, deletions and removed lines.
#include "editor/store/block_markers.h"

#include <gtest/gtest.h>

#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/window_list.h"
#include "store_fixture.h"

namespace editor {
namespace {

using testing::StoreTest;

class Block : public StoreTest {
 protected:
  void Cursor(int line, int column) {
    ed.currentWindow->cursorLine = Line(line);
    ed.currentWindow->cursorColumn = static_cast<Column>(column);
    SyncCursorRow(*ed.currentWindow);
  }
};

TEST_F(Block, InBlockOnOneLineAndAcrossLines) {
  Open({"abcdefghij", "klmnop", "qrstuv", "after"});
  ed.blockBegin = {Line(1), 3};
  ed.blockEnd = {Line(1), 7};
  struct Case {
    int line, column;
    bool loose, strict;
  };
  const Case oneLine[] = {{1, 3, true, false}, {1, 7, true, false}, {1, 5, true, true},
                          {1, 2, false, false}, {1, 8, false, false}, {2, 5, false, false}};
  for (const Case& c : oneLine) {
    EXPECT_EQ(InBlock(ed, Line(c.line), c.column, false), c.loose) << c.line << ":" << c.column;
    EXPECT_EQ(InBlock(ed, Line(c.line), c.column, true), c.strict) << c.line << ":" << c.column;
  }
  // Without an end there is no block, whatever lies after the begin.
  ed.blockEnd = {};
  for (int line = 1; line <= 4; ++line) EXPECT_FALSE(InBlock(ed, Line(line), 5, false)) << line;
  ed.blockEnd = {Line(3), 4};
  const Case across[] = {{1, 2, false, false}, {1, 3, true, false}, {1, 90, true, true}, {2, 1, true, true},
                         {3, 4, true, false},  {3, 5, false, false}, {4, 1, false, false}};
  for (const Case& c : across) {
    EXPECT_EQ(InBlock(ed, Line(c.line), c.column, false), c.loose) << c.line << ":" << c.column;
    EXPECT_EQ(InBlock(ed, Line(c.line), c.column, true), c.strict) << c.line << ":" << c.column;
  }
}

TEST_F(Block, WalksStopAtTheEndOfTheText) {
  Open({"one", "two", "three"});
  ed.blockBegin = {Line(3), 1};
  ed.blockEnd = {Line(1), 2};  // before the begin: the walk runs off the text
  ed.blockHidden = false;
  EXPECT_FALSE(BlockValid(ed));
  EXPECT_FALSE(InBlock(ed, Line(2), 1, false));
  ToggleBlockHidden(ed);  // hide
  ToggleBlockHidden(ed);  // an invalid block stays hidden
  EXPECT_TRUE(ed.blockHidden);
  ed.blockEnd = {Line(3), 1};
  EXPECT_FALSE(BlockValid(ed));  // empty on one line
  ed.blockEnd = {Line(3), 2};
  EXPECT_TRUE(BlockValid(ed));
  ToggleBlockHidden(ed);
  EXPECT_TRUE(BlockDefined(ed));
}

TEST_F(Block, SettingEndsAtTheCursor) {
  Open({"0123456789", "second", "third"});
  Cursor(2, 40);
  SetBlockEnd(ed);
  EXPECT_EQ(ed.blockEnd, (TextPosition{Line(2), 7}));  // one past the text
  EXPECT_TRUE(ed.blockHidden);  // no begin yet
  Cursor(1, 3);
  SetBlockBegin(ed);
  EXPECT_FALSE(ed.blockHidden);
  EXPECT_TRUE(BlockDefined(ed));
  // A begin below the end forgets the end and hides the block.
  Cursor(3, 2);
  SetBlockBegin(ed);
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(3), 2}));
  EXPECT_EQ(ed.blockEnd.line, nullptr);
  EXPECT_TRUE(ed.blockHidden);
  // An end before the begin forgets the begin.
  Cursor(1, 1);
  SetBlockEnd(ed);
  EXPECT_EQ(ed.blockBegin.line, nullptr);
}

TEST_F(Block, MarkWordAsBlock) {
  struct Case {
    const char* line;
    int column;
    Column begin, end;
  };
  const Case cases[] = {
      {"alpha beta gamma", 8, 7, 11},   // inside a word
      {"alpha beta gamma", 6, 7, 11},   // on the blank between words: the next word
      {"alpha beta gamma", 1, 1, 6},
      {"end of line.", 30, 13, 13},     // after the last word: an empty block
      {"  x_y%z;q?r@s|t\"u", 3, 3, 18},  // the whole line is one word
  };
  for (const Case& c : cases) {
    Open({c.line});
    Cursor(1, c.column);
    MarkWordAsBlock(ed);
    EXPECT_EQ(ed.blockBegin, (TextPosition{Line(1), c.begin})) << c.line << " @" << c.column;
    EXPECT_EQ(ed.blockEnd, (TextPosition{Line(1), c.end})) << c.line << " @" << c.column;
    EXPECT_FALSE(ed.blockHidden);
    EXPECT_EQ(BlockDefined(ed), c.begin != c.end);
    RemoveWindow(ed, 1);
  }
}

TEST_F(Block, ShiftColumnsForInsertionsAndDeletions) {
  // Block 3..7 on a line; marker at 5.
  struct Case {
    int column, delta;
    Column begin, end, marker;
    bool dropped;
  };
  const Case cases[] = {
      {3, 1, 3, 8, 6, false},    // typing at the begin joins the block
      {7, 1, 3, 7, 5, false},    // typing at the end stays outside
      {1, 2, 5, 9, 7, false},
      {4, -1, 3, 6, 4, false},   // a deletion inside
      {2, -3, 2, 4, 2, false},   // a removal across the begin: the begin stops at the column
      {3, -6, 3, 3, 1, true},    // the whole block removed: dropped, marker at 1 at least
  };
  for (const Case& c : cases) {
    Open({"abcdefghij"});
    ed.blockBegin = {Line(1), 3};
    ed.blockEnd = {Line(1), 7};
    ed.blockHidden = false;
    ed.markers[0] = {Line(1), 5};
    SetLineFlag(*Line(1), LineHasMarker);
    ShiftBlockColumns(ed, *Line(1), static_cast<Column>(c.column), static_cast<Column>(c.delta));
    ShiftMarkerColumns(ed, *Line(1), static_cast<Column>(c.column), static_cast<Column>(c.delta));
    if (c.dropped) {
      EXPECT_EQ(ed.blockBegin.line, nullptr) << c.column << " " << c.delta;
      EXPECT_EQ(ed.blockEnd.line, nullptr);
    } else {
      EXPECT_EQ(ed.blockBegin.column, c.begin) << c.column << " " << c.delta;
      EXPECT_EQ(ed.blockEnd.column, c.end) << c.column << " " << c.delta;
    }
    EXPECT_EQ(ed.markers[0].column, c.marker) << c.column << " " << c.delta;
    RemoveWindow(ed, 1);
  }
}

TEST_F(Block, HiddenMarkersDoNotShiftButLeaveWithTheirLine) {
  Open({"abcdef", "ghijkl"});
  ed.markers[2] = {Line(2), 4};
  SetLineFlag(*Line(2), LineHasMarker);
  ToggleMarkersHidden(ed);
  EXPECT_FALSE(TestLineFlag(*Line(2), LineHasMarker));
  ShiftMarkerColumns(ed, *Line(2), 1, 3);
  EXPECT_EQ(ed.markers[2].column, 4);
  ToggleMarkersHidden(ed);
  EXPECT_TRUE(TestLineFlag(*Line(2), LineHasMarker));
  // Deleting the line while markers are hidden clears the marker.
  ToggleMarkersHidden(ed);
  TextLine* gone = Line(2);
  DetachLineFromWindows(ed, *gone);
  Line(1)->next = nullptr;
  KeepDeletedLine(ed, gone);
  EXPECT_EQ(ed.markers[2].line, nullptr);
}

TEST_F(Block, FreeingATextClearsBlockMarkersAndRememberedPositions) {
  EditWindow& a = Open({"one", "two"});
  SplitWindow(ed, 1);
  EditWindow& b = *a.next;
  ed.blockBegin = {Line(1), 1};
  ed.blockEnd = {Line(2), 2};
  ed.blockHidden = false;
  ed.markers[0] = {Line(2), 1};
  ed.markers[1] = {b.topLine, 1};  // in the other text: kept
  ed.previousPosition = {Line(1), 2};
  ed.snapshotBlockEnd = {Line(2), 2};
  SelectWindow(ed, 2);
  RemoveWindow(ed, 1);
  EXPECT_EQ(ed.blockBegin.line, nullptr);
  EXPECT_EQ(ed.blockEnd.line, nullptr);
  EXPECT_TRUE(ed.blockHidden);
  EXPECT_EQ(ed.markers[0].line, nullptr);
  EXPECT_EQ(ed.markers[1].line, b.topLine);
  EXPECT_EQ(ed.previousPosition.line, nullptr);
  EXPECT_EQ(ed.snapshotBlockEnd.line, nullptr);
}

TEST_F(Block, ClearHighlightAndDropEmptyBlock) {
  Open({"one", "two", "three"});
  for (int i = 1; i <= 3; ++i) SetLineFlag(*Line(i), LineInBlock);
  ed.currentWindow->topLine = ed.currentWindow->cursorLine = Line(2);
  ClearBlockHighlight(ed);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(TestLineFlag(*Line(i), LineInBlock)) << i;
  ed.blockBegin = {Line(1), 4};
  ed.blockEnd = {Line(1), 4};
  DropEmptyBlock(ed);
  EXPECT_EQ(ed.blockBegin.line, nullptr);
}

TEST_F(Block, ParkWindowsOnBlockBegin) {
  Open({"l1", "l2", "l3", "l4", "l5", "l6"});
  ed.blockBegin = {Line(2), 2};
  ed.blockEnd = {Line(5), 1};
  EditWindow& w = *ed.currentWindow;
  w.topLine = Line(3);
  w.cursorLine = Line(5);
  ParkWindowsOnBlockBegin(ed, w);
  EXPECT_EQ(w.topLine, Line(2));
  EXPECT_EQ(w.cursorLine, Line(2));
  EXPECT_EQ(w.cursorColumn, 2);
  SyncAllCursorRows(ed);
  EXPECT_EQ(w.cursorRow, 1);
}

}  // namespace
}  // namespace editor
