// SplitLine and JoinNextLine on the cursor line, with block ends, markers
// and windows following, their refusals, and the Restore-line snapshot.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/message_numbers.h"
#include "editor/store/split_join.h"
#include "store_fixture.h"

namespace editor {
namespace {

using testing::StoreTest;
using testing::Text;

// Runs SplitLine, JoinNextLine and TakeLineSnapshot on the cursor line of the current window and
// compares text, block ends, markers and window pointers with worked results. A test opens its
// text, writes block ends and markers straight into ed, places the cursor and then makes the call.
// Such direct writes set no line flags, so a test that depends on a flag sets it by hand. Where
// memory is to be refused, it is used up before the picture is taken and released after the
// comparison, because the picture includes the bytes in use.
class SplitJoin : public StoreTest {
 protected:
  EditWindow& W() { return *ed.currentWindow; }
  // Takes a line counted from 1 and a column that may lie past the end of the text, such as 30 on
  // a line of 14 characters. The line pointer is written directly, so SyncCursorRow has to follow
  // to make the row agree with it.
  void Cursor(int line, int column) {
    W().cursorLine = Line(line);
    W().cursorColumn = static_cast<Column>(column);
    SyncCursorRow(W());
  }
};

// The new line is indented like the head that stays behind. With 4 leading blanks and a split at
// column 10, columns 1 to 9 stay, fghij moves behind 4 blanks and the cursor lands on column 5.
// Past the end, at column 30, the new line is empty but the cursor still goes to 5.
TEST_F(SplitJoin, SplitLineIndentsLikeTheOldLine) {
  struct Case {
    bool autoIndent;
    int column;
    std::vector<std::string> lines;
    Column cursorColumn;
  };
  const Case cases[] = {
      {true, 10, {"    abcde", "    fghij"}, 5},
      {true, 1, {"", "    abcdefghij"}, 1},  // a blank head gives no indentation
      {false, 10, {"    abcde", "fghij"}, 1},
      {true, 30, {"    abcdefghij", ""}, 5},
  };
  for (const Case& c : cases) {
    Open({"    abcdefghij"});
    W().autoIndent = c.autoIndent;
    Cursor(1, c.column);
    SplitLine(ed);
    EXPECT_EQ(Lines(), c.lines) << c.column;
    EXPECT_EQ(W().cursorLine, Line(2));
    EXPECT_EQ(W().cursorColumn, c.cursorColumn) << c.column;
    EXPECT_TRUE(W().modified);
    EXPECT_TRUE(ed.changes.completeRedrawDue);
    // The flag belongs to the editor and not to the window, so left set it would hide a later case
    // that fails to raise it.
    ed.changes.completeRedrawDue = false;
    // Four cases are opened in turn, but the pool holds only three windows.
    RemoveWindow(ed, 1);
  }
}

// The tail starts at column 5 and gets 2 blanks of indentation, so its characters move left by 5 -
// 2 - 1 = 2 columns. The block end is exclusive: 12 becomes 10, one past the last block character.
TEST_F(SplitJoin, SplitMovesTheBlockBeginByTheIndentShift) {
  Open({"  abcdefghijk"});
  ed.blockBegin = {Line(1), 8};
  ed.blockEnd = {Line(1), 12};
  ed.blockHidden = false;
  SetLineFlag(*Line(1), LineInBlock);
  Cursor(1, 5);
  SplitLine(ed);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"  ab", "  cdefghijk"}));
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(2), 6}));  // 8 - (5 - 2 - 1)
  EXPECT_EQ(ed.blockEnd, (TextPosition{Line(2), 10}));
  EXPECT_EQ(Text(*Line(2)).substr(5, 4), "fghi");  // columns 6 to 9: the block's characters
  // The whole block lies in the tail, so the head has to lose its block flag and the new line has
  // to gain it.
  EXPECT_FALSE(TestLineFlag(*Line(1), LineInBlock));
  EXPECT_TRUE(TestLineFlag(*Line(2), LineInBlock));
  EXPECT_EQ(W().cursorColumn, 3);
}

TEST_F(SplitJoin, SplitRefusedForMemoryChangesNothing) {
  Open({"  abcdef"});
  ed.blockBegin = {Line(1), 4};
  ed.blockEnd = {Line(1), 7};
  ed.markers[0] = {Line(1), 5};
  // A split moves markers only from a line with this flag, so without it an unchanged marker would
  // prove nothing.
  SetLineFlag(*Line(1), LineHasMarker);
  Cursor(1, 5);
  const std::vector<HeapBlock> taken = Exhaust();
  const testing::Picture before = Now();
  SplitLine(ed);
  EXPECT_EQ(messages, std::vector<int>{kMessageInsufficientMemory});
  EXPECT_EQ(Now(), before);
  Release(taken);
  EXPECT_EQ(W().cursorLine, Line(1));
  EXPECT_EQ(W().cursorColumn, 5);
  EXPECT_FALSE(W().modified);
}

TEST_F(SplitJoin, SplitWithoutRoomForTheIndentCompletesUnindented) {
  // The head is indented by 120 blanks; the tail of 12 characters cannot
  // take 120 more (12 + 120 + 1 > 132).
  Open({""});
  TextLine* line = Line(1);
  // Growing for 132 gives capacity 135, which leaves room for the text written up to position 133.
  ASSERT_TRUE(GrowLine(ed, *line, 132));
  line->text[121] = 'h';
  std::memcpy(line->text.get() + 122, "0123456789AB", 12);
  ed.blockBegin = {line, 124};
  ed.blockEnd = {line, 130};
  Cursor(1, 122);
  SplitLine(ed);
  // The break itself succeeds and only the indentation is refused, so the message comes together
  // with a changed text and a cursor on the new line.
  EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong});
  ASSERT_NE(Line(2), nullptr);
  EXPECT_EQ(Text(*Line(1)), std::string(120, ' ') + "h");
  EXPECT_EQ(Text(*Line(2)), "0123456789AB");
  EXPECT_EQ(W().cursorLine, Line(2));
  EXPECT_EQ(W().cursorColumn, 1);
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(2), 3}));  // shift 0: 124 - 121
  EXPECT_EQ(ed.blockEnd, (TextPosition{Line(2), 9}));
  EXPECT_TRUE(W().modified);
  EXPECT_TRUE(ed.changes.completeRedrawDue);
}

TEST_F(SplitJoin, JoinMovesBlockEndsMarkersAndWindows) {
  Open({"abc", "defgh", "z"});
  ed.blockBegin = {Line(1), 2};
  ed.blockEnd = {Line(2), 3};
  ed.blockHidden = false;
  ed.markers[4] = {Line(2), 1};
  SetLineFlag(*Line(2), LineHasMarker);
  Cursor(1, 8);
  SplitWindow(ed, 1);
  EditWindow& below = *W().next;
  // The split gave the lower window a text of its own. It is freed while the window still points
  // to it, before the pointers are turned to the shared lines.
  FreeText(ed, below);
  below.textId = W().textId;
  below.topLine = below.cursorLine = Line(2);
  // The cursor stands past the end of abc, so defgh starts at its column 8, after 4 blanks.
  // Columns of the joined line grow by 7: the block end goes from 3 to 10 and the marker from 1 to
  // 8.
  JoinNextLine(ed);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc    defgh", "z"}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{Line(1), 10}));
  EXPECT_EQ(ed.markers[4], (TextPosition{Line(1), 8}));
  EXPECT_EQ(below.topLine, Line(1));
  EXPECT_EQ(below.cursorLine, Line(1));
  EXPECT_TRUE(messages.empty());
}

TEST_F(SplitJoin, JoinNeverOverwritesALongerHead) {
  Open({"abcdefghij", "XY"});
  ed.blockBegin = {Line(2), 1};
  ed.blockEnd = {Line(2), 3};
  ed.blockHidden = false;
  Cursor(1, 4);  // inside the head
  // The tail goes behind the cursor column or the last character, whichever is further right. Here
  // that is position 10, so columns 1 and 3 become 11 and 13.
  JoinNextLine(ed);
  EXPECT_EQ(Lines(), std::vector<std::string>{"abcdefghijXY"});
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(1), 11}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{Line(1), 13}));
  EXPECT_TRUE(TestLineFlag(*Line(1), LineInBlock));
}

TEST_F(SplitJoin, JoinRefusedChangesNothing) {
  struct Case {
    int tailLength;
    bool exhaust;
    int message;
  };
  // The head has 36 characters. With a tail of 100 the sum of 136 passes the limit of 132. With 20
  // it is 56, within the limit but more than the line holds, so the join needs memory that is
  // gone.
  for (Case c : {Case{100, false, kMessageLineTooLong}, Case{20, true, kMessageInsufficientMemory}}) {
    Open({"abcdefghijklmnopqrstuvwxyz0123456789", std::string(c.tailLength, 't'), "z"});
    ed.blockBegin = {Line(2), 2};
    ed.blockEnd = {Line(3), 1};
    ed.blockHidden = false;  // a join would highlight the cursor line
    ed.markers[1] = {Line(2), 4};
    SetLineFlag(*Line(2), LineHasMarker);
    Cursor(1, 37);
    SplitWindow(ed, 1);
    EditWindow& below = *W().next;
    FreeText(ed, below);
    below.textId = W().textId;
    below.topLine = below.cursorLine = Line(2);
    // Taken only after SplitWindow, which needs memory for the first line of the new window.
    const std::vector<HeapBlock> taken = c.exhaust ? Exhaust() : std::vector<HeapBlock>{};
    messages.clear();
    const testing::Picture before = Now();
    JoinNextLine(ed);
    EXPECT_EQ(messages, std::vector<int>{c.message});
    EXPECT_EQ(Now(), before);
    Release(taken);
    // The picture holds no window pointers, so the other window is checked separately.
    EXPECT_EQ(below.topLine, Line(2));
    // Window 2 goes first, because removing window 1 would renumber the one that remains.
    RemoveWindow(ed, 2);
    RemoveWindow(ed, 1);
  }
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
}

TEST_F(SplitJoin, SnapshotCopiesTheLineAndBlockEnds) {
  Open({"first", "second line"});
  ed.blockBegin = {Line(2), 3};
  ed.blockEnd = {Line(1), 2};  // on another line: its column is not taken
  // Finding 77 afterwards shows that the column was left alone although the line pointer beside it
  // was copied.
  ed.snapshotBlockEnd.column = 77;
  SetLineFlag(*Line(2), LineInBlock);
  Cursor(2, 6);
  TakeLineSnapshot(ed);
  EXPECT_EQ(ed.lineSnapshot.capacity(), Line(2)->capacity());
  EXPECT_EQ(Text(ed.lineSnapshot), "second line");
  EXPECT_EQ(ed.lineSnapshot.flags, LineInBlock);
  EXPECT_EQ(ed.snapshotColumn, 6);
  EXPECT_EQ(ed.snapshotBlockBegin, (TextPosition{Line(2), 3}));
  EXPECT_EQ(ed.snapshotBlockEnd, (TextPosition{Line(1), 77}));
}

}  // namespace
}  // namespace editor
