// Windows: the pool, splitting and removal, shared texts, text identities,
// and the cursor bookkeeping with two windows on one text.
#include <gtest/gtest.h>

#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/message_numbers.h"
#include "editor/store/window_list.h"
#include "store_fixture.h"

namespace editor {
namespace {

using testing::StoreTest;

// Exercises windows as records from a small pool, linked in a ring, each pointing into a text of
// linked lines. Most tests open one window, split it or turn a second one to the same text, and
// then check rows, identities and bytes in use. Windows with the same textId share their lines, so
// the lines live until the last of them closes, and a line that leaves has to be taken out of the
// windows showing it before it is unlinked. Numbered gives lines contents that still tell them
// apart once removals have shifted their positions.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

class Windows : public StoreTest {};

TEST_F(Windows, SplitWindowDividesByHeight) {
  struct Case {
    int height, keeps, gives;
  };
  // The upper window keeps the odd row: of 7 rows it keeps 4 and gives 3.
  const Case cases[] = {{24, 12, 12}, {7, 4, 3}, {6, 3, 3}};
  for (const Case& c : cases) {
    EditWindow& w = Open({"a"}, 2, c.height);
    SplitWindow(ed, 1);
    EditWindow* added = w.next;
    ASSERT_NE(added, &w) << c.height;
    EXPECT_EQ(w.bottomRow - w.topRow + 1, c.keeps);
    EXPECT_EQ(added->topRow, w.bottomRow + 1);
    EXPECT_EQ(added->bottomRow, 2 + c.height - 1);
    // The first row of a window holds no text, so a window of 12 rows shows 11 lines.
    EXPECT_EQ(added->firstTextRow, added->topRow + 1);
    EXPECT_EQ(added->fileName, "NONAME");
    // Two windows form a ring, in which each is both the next and the previous of the other.
    EXPECT_EQ(added->next, &w);
    EXPECT_EQ(w.prev, added);
    EXPECT_EQ(ed.currentWindow, &w);
    // A split does not share the text: the new window starts with a text and an identity of its
    // own.
    EXPECT_NE(added->textId, w.textId);
    // The higher number is removed first, because removing window 1 would renumber the other.
    RemoveWindow(ed, 2);
    RemoveWindow(ed, 1);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
}

TEST_F(Windows, SmallWindowRefusesToSplit) {
  // Height 5 is the first to be refused, since a height of 6 still divides into 3 and 3.
  EditWindow& w = Open({"a"}, 2, 5);
  SplitWindow(ed, 1);
  EXPECT_EQ(messages, std::vector<int>{kMessageWindowTooSmall});
  EXPECT_EQ(w.next, &w);
  EXPECT_EQ(w.bottomRow, 6);
  // The choice names window 1 although SplitWindow has just refused it, so callers cannot take the
  // number as a promise that the split will succeed.
  EXPECT_EQ(ChooseWindowToSplit(ed), 1);
}

TEST_F(Windows, SplitMovesTheCursorOffTheRowsGivenAway) {
  EditWindow& w = Open(Numbered(40));
  GoLine(ed, 1);
  w.cursorLine = Line(20);
  SyncCursorRow(w);
  EXPECT_EQ(w.cursorRow, 20);
  SplitWindow(ed, 1);  // keeps 12 rows: 11 text rows
  EXPECT_EQ(w.cursorRow, 11);
  EXPECT_EQ(w.topLine, Line(10));
  EXPECT_EQ(w.cursorLine, Line(20));
}

TEST_F(Windows, EmptyPoolRefusesAndChangesNothing) {
  Open({"a"});
  // CreateWindow takes a record from the pool, and here nothing links it into the ring. With the
  // window from Open, these two use up the pool of three.
  EditWindow* second = CreateWindow(ed, 10, 5, 1, 1, "B");
  EditWindow* third = CreateWindow(ed, 15, 5, 1, 1, "C");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  const std::size_t used = ed.budget.BytesInUse();
  EXPECT_EQ(CreateWindow(ed, 20, 5, 1, 1, "D"), nullptr);
  EXPECT_EQ(messages, std::vector<int>{kMessageNoMoreWindows});
  // A refused window must not leave a first line allocated behind it.
  EXPECT_EQ(ed.budget.BytesInUse(), used);
  EXPECT_EQ(ed.freeWindows, nullptr);
}

TEST(WindowPool, NoMemoryForTheFirstLineKeepsTheRecordInThePool) {
  EditorState small(EditorSettings{.memoryBytes = 1024});  // below the 4000-byte reserve
  // Points to the record that would be handed out next. It must still head the pool after the
  // failure, which shows that a record is not lost when its first line cannot be had.
  EditWindow* before = small.freeWindows;
  EXPECT_EQ(CreateWindow(small, 2, 24, 1, 1, kNoName), nullptr);
  EXPECT_EQ(small.freeWindows, before);
  EXPECT_FALSE(before->inUse);
  EXPECT_TRUE(small.errorFlag);
  EXPECT_EQ(small.budget.BytesInUse(), 0u);
}

TEST_F(Windows, RemovingTheUpperOrLowerWindowGivesItsRows) {
  EditWindow& upper = Open({"a"});
  SplitWindow(ed, 1);
  EditWindow& lower = *upper.next;
  // The window being removed is also the current and the first one, so both pointers have to pass
  // to the window that is left.
  ed.currentWindow = &upper;
  RemoveWindow(ed, 1);
  EXPECT_EQ(ed.firstWindow, &lower);
  EXPECT_EQ(ed.currentWindow, &lower);
  EXPECT_EQ(lower.topRow, 2);
  // The first text row has to follow when the top row moves from 14 up to 2, or the rows gained
  // would not show text.
  EXPECT_EQ(lower.firstTextRow, 3);
  // A single window is linked to itself, so walking the ring never meets a null pointer.
  EXPECT_EQ(lower.next, &lower);

  // The remaining window covers rows 2 to 25 again and is now number 1. This time the lower half
  // goes, and the rows return at the bottom.
  SplitWindow(ed, 1);
  EditWindow& newLower = *lower.next;
  ed.currentWindow = &newLower;
  RemoveWindow(ed, 2);
  EXPECT_EQ(ed.currentWindow, &lower);
  EXPECT_EQ(lower.bottomRow, 25);
  EXPECT_EQ(lower.prev, &lower);
}

TEST_F(Windows, SharedTextLivesUntilItsLastWindowCloses) {
  EditWindow& a = Open(Numbered(5));
  // Measured with one window, to show later that a second window on the same text costs nothing
  // from the budget.
  const std::size_t oneText = ed.budget.BytesInUse();
  SplitWindow(ed, 1);
  EditWindow& b = *a.next;
  // b takes over a's text as the file reader's sharing does.
  FreeText(ed, b);
  // The equal identity is what makes the text count as shared, so it has to be set together with
  // the line pointers.
  b.textId = a.textId;
  b.topLine = b.cursorLine = a.topLine;
  EXPECT_TRUE(TextIsShared(a));
  EXPECT_EQ(ed.budget.BytesInUse(), oneText);
  // Window a is the current one, but the name is checked on b: renaming reaches the windows that
  // show the same text. Names are cut to 64 characters.
  RenameText(ed, std::string(70, 'N'));
  EXPECT_EQ(b.fileName, std::string(64, 'N'));
  RemoveWindow(ed, 2);
  EXPECT_EQ(ed.budget.BytesInUse(), oneText);
  EXPECT_EQ(testing::TextOf(a.topLine).size(), 5u);
  RemoveWindow(ed, 1);
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
}

TEST_F(Windows, TextIdentitiesWrapAndSkipOnesInUse) {
  Open({"a"});
  const std::int16_t kept = ed.currentWindow->textId;  // 0
  // Set close to the end of the range, so that wrapping is reached in a few calls. The last
  // identity is 32766 and the next would be 0, but the open window still holds that one, so 1 is
  // given.
  ed.nextTextId = 32765;
  EXPECT_EQ(NewTextId(ed), 32765);
  EXPECT_EQ(NewTextId(ed), 32766);
  EXPECT_EQ(NewTextId(ed), 1);  // 0 wraps round but is still shown
  EXPECT_EQ(kept, 0);
  ed.nextTextId = 32766;
  RemoveWindow(ed, 1);
  // 32766 was handed out above, but no window took it, so it can be given again. Only identities
  // held by windows are skipped.
  EXPECT_EQ(NewTextId(ed), 32766);
  EXPECT_EQ(NewTextId(ed), 0);  // free again once its window closed
}

TEST_F(Windows, WindowNumbersAndSelection) {
  EditWindow& a = Open({"a"});
  SplitWindow(ed, 1);
  EditWindow& b = *a.next;
  // Number 0 is accepted and gives a, which is the first and the current window here.
  EXPECT_EQ(WindowByNumber(ed, 0), &a);
  EXPECT_EQ(WindowByNumber(ed, 2), &b);
  SelectNextWindow(ed);
  EXPECT_EQ(CurrentWindowNumber(ed), 2);
  SelectPreviousWindow(ed);
  EXPECT_EQ(ed.currentWindow, &a);
  SelectWindow(ed, 2);
  EXPECT_EQ(ed.currentWindow, &b);
  // The two windows have separate texts, so a top line belongs to exactly one of them.
  EXPECT_EQ(FindWindowShowingLine(ed, b.topLine), &b);
  EXPECT_EQ(FindWindowShowingLine(ed, a.topLine), &a);
}

TEST_F(Windows, GoLineAndRowPlacements) {
  EditWindow& w = Open(Numbered(40));
  struct Case {
    int n, line;
  };
  for (Case c : {Case{1000, 40}, Case{0, 1}, Case{-7, 1}, Case{17, 17}}) {
    w.cursorColumn = 9;
    GoLine(ed, c.n);
    EXPECT_EQ(w.cursorLine, Line(c.line)) << c.n;
    EXPECT_EQ(w.topLine, w.cursorLine);
    EXPECT_EQ(w.cursorRow, 1);
    EXPECT_EQ(w.cursorLineNumber, c.line);
    EXPECT_EQ(w.cursorColumn, 9);
  }
  CursorToBottomRow(ed);  // top is line 17, 23 text rows
  EXPECT_EQ(w.cursorLine, Line(39));
  EXPECT_EQ(w.cursorRow, 23);
  GoLine(ed, 30);
  CursorToBottomRow(ed);  // the text ends first
  EXPECT_EQ(w.cursorLine, Line(40));
  EXPECT_EQ(w.cursorRow, 11);
  CursorToTopRow(ed);
  EXPECT_EQ(w.cursorLine, Line(30));
  // Unlike GoLine, this also puts the column back to 1.
  GoTextStart(ed);
  EXPECT_EQ(w.topLine, Line(1));
  EXPECT_EQ(w.cursorColumn, 1);
  w.cursorColumn = 50;
  // The clamp goes to the capacity and not to the text length, so the cursor may stand on blanks
  // behind the last character.
  ClampColumnToCapacity(ed);
  EXPECT_EQ(w.cursorColumn, Line(1)->capacity());
}

TEST_F(Windows, ColumnClampedToCapacityStaysAtLeastOne) {
  EditWindow& w = Open({"a"});
  // Only exact sizes can give capacity 0, since rounding leaves at least 7. The switch is on for
  // this one allocation.
  ed.exactLineSizes = true;
  TextLine* empty = AllocLine(ed, 0);  // an empty line read from a file
  ed.exactLineSizes = false;
  ASSERT_NE(empty, nullptr);
  ASSERT_EQ(empty->capacity(), 0);
  InsertLineAfter(*w.cursorLine, *empty);
  w.cursorLine = empty;
  w.cursorColumn = 5;
  // Clamping 5 to the capacity alone would give 0, but columns start at 1.
  ClampColumnToCapacity(ed);
  EXPECT_EQ(w.cursorColumn, 1);
}

// Line numbers of a text longer than 16 bits can count.
TEST_F(Windows, LineNumbersCountPast16Bits) {
  constexpr int kLines = 70000;
  EditWindow& w = Open({"first"});
  TextLine* last = w.topLine;
  for (int i = 2; i <= kLines; ++i) {
    TextLine* line = AllocLine(ed, 1);
    ASSERT_NE(line, nullptr);
    // Appends behind a remembered last line, because searching for the end each time would make
    // the loop quadratic.
    InsertLineAfter(*last, *line);
    last = line;
  }
  GoLine(ed, 65537);
  EXPECT_EQ(w.cursorLineNumber, 65537);
  EXPECT_EQ(LineNumberOf(*w.cursorLine), 65537);
  // A number beyond the end has to stop at the last line and also store that line's number, not
  // the one asked for.
  GoLine(ed, 1000000);
  EXPECT_EQ(w.cursorLine, last);
  EXPECT_EQ(w.cursorLineNumber, kLines);
  EXPECT_EQ(LineNumberOf(*last), kLines);
  EXPECT_EQ(LineNumberOf(*w.cursorLine->prev), kLines - 1);
  RemoveWindow(ed, 1);
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
}

TEST_F(Windows, SyncCursorRowScrollsAndRecoversAStrayCursor) {
  EditWindow& w = Open(Numbered(40));
  w.cursorLine = Line(30);
  SyncCursorRow(w);
  EXPECT_EQ(w.cursorRow, 23);
  EXPECT_EQ(w.topLine, Line(8));
  w.cursorLine = Line(2);  // above the top: shown on the first row
  // Counting down from the top would never meet a cursor line above it, so that line becomes the
  // top itself.
  SyncCursorRow(w);
  EXPECT_EQ(w.topLine, Line(2));
  EXPECT_EQ(w.cursorRow, 1);
}

// Two windows on one text of 10 lines: "other" shows it from line 3 with
// the cursor on line 5 (row 3); the current window is elsewhere.
class TwoWindowsOneText : public StoreTest {
 protected:
  void SetUp() override {
    EditWindow& a = Open(Numbered(10));
    SplitWindow(ed, 1);
    other = a.next;
    FreeText(ed, *other);
    other->textId = a.textId;
    other->topLine = Line(3);
    other->cursorLine = Line(5);
    other->cursorRow = 3;
    // Keeps the current window on a line that these tests do not remove, so the changes under test
    // are those of the other window.
    a.cursorLine = a.topLine = Line(8);
    a.cursorRow = 1;
  }
  // Unlinks a line as Delete line does (the test frees it at the end).
  void Remove(TextLine* line) {
    // Has to come before the unlinking, while the line is still in its place among its neighbours,
    // because the windows are moved to one of them.
    DetachLineFromWindows(ed, *line);
    if (line->prev != nullptr) line->prev->next = line->next;
    if (line->next != nullptr) line->next->prev = line->prev;
  }
  EditWindow* other = nullptr;
  // Removed lines can no longer be reached from a window, so they are kept here for TearDown to
  // free.
  std::vector<TextLine*> removed;
  void TearDown() override {
    for (TextLine* l : removed) FreeLine(ed, l);
  }
};

TEST_F(TwoWindowsOneText, RemovingTheTopLineMovesTheTopUpKeepingRows) {
  TextLine* top = Line(3);
  Remove(top);
  removed.push_back(top);
  EXPECT_EQ(other->topLine, Line(2));
  EXPECT_EQ(other->cursorLine, Line(4));  // "line 5" now the fourth line
  EXPECT_EQ(testing::Text(*other->cursorLine), "line 5");
  EXPECT_EQ(other->cursorRow, 3);
}

TEST_F(TwoWindowsOneText, RemovingTheFirstLineAsTopMovesTheTopDown) {
  other->topLine = Line(1);
  other->cursorRow = 5;
  TextLine* first = Line(1);
  Remove(first);
  removed.push_back(first);
  // There is no line above to take over, so the top passes to the following line, and the cursor,
  // still on the same text, goes from row 5 to row 4.
  EXPECT_EQ(other->topLine, Line(1));
  EXPECT_EQ(testing::Text(*other->topLine), "line 2");
  EXPECT_EQ(other->cursorRow, 4);
}

TEST_F(TwoWindowsOneText, RemovingLinesBetweenTopAndCursorOrTheCursorLine) {
  TextLine* between = Line(4);
  Remove(between);
  removed.push_back(between);
  // The cursor keeps its row and moves to the line that follows.
  EXPECT_EQ(other->topLine, Line(3));
  EXPECT_EQ(testing::Text(*other->cursorLine), "line 6");
  EXPECT_EQ(other->cursorRow, 3);
  TextLine* cursor = other->cursorLine;
  Remove(cursor);
  removed.push_back(cursor);
  EXPECT_EQ(testing::Text(*other->cursorLine), "line 7");
  EXPECT_EQ(other->cursorRow, 3);
  // The cursor on the last line goes up a row when that line leaves.
  other->cursorLine = Line(8);  // "line 10"
  // The cursor line was set directly, so its row has to be worked out before it is saved for the
  // comparison.
  SyncCursorRow(*other);
  const int row = other->cursorRow;
  TextLine* last = other->cursorLine;
  Remove(last);
  removed.push_back(last);
  // No line follows the last one, so the cursor goes to the line before it, and its row has to go
  // down by one to match.
  EXPECT_EQ(testing::Text(*other->cursorLine), "line 9");
  EXPECT_EQ(other->cursorRow, row - 1);
}

}  // namespace
}  // namespace editor
