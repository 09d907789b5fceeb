/*
 * Runs the work the editor does between keys against a virtual screen, keyboard and clock:
 * repainting, scrolling, flagging block lines, counting line numbers and waiting for input. The
 * tests change windows or lines directly, call one idle step and then look at the cells, the line
 * flags and the shared state in editor.display. Long steps give way to a waiting key and leave
 * their work to be done by a later call, so the tests queue a key, check the partial result, take
 * the key with NextKey and call again. Times are virtual, so a wait of seconds costs nothing and
 * can be checked exactly.
 */
#include <gtest/gtest.h>

#include "editor/io/idle_update.h"
#include "editor/io/message_line.h"
#include "editor/io/typeahead.h"
#include "editor/store/line_memory.h"
#include "editor/store/split_join.h"
#include "editor_fixture.h"

namespace editor::testing {
namespace {

// The number in the text tells which line a screen row shows. In a window at the top of the
// screen, with the message on row 1 and the status line on row 2, line n of an unscrolled text is
// on row n + 2.
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

class IdleTest : public EditorTest {
 protected:
  // Marks every cell so that unpainted rows show.
  void Smear() {
    for (pc::Cell& cell : vpc.video.Cells()) cell = {'#', 0x00};
  }
  // Only the first column is looked at, which is enough as long as no text in a test begins with
  // the smear character.
  bool Painted(int row) const { return Row(row, 1, 1) != "#"; }
  std::string Shown(int row) const {
    std::string text = Row(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(IdleTest, AFullRedrawPaintsEverythingInOrderAndClearsTheFlags) {
  Open(Numbered(10));
  W().cursorRow = 3;
  W().cursorLine = Line(3);
  // A scroll still owed is pointless once all rows are painted, so the redraw must drop it.
  // Carried out later, it would shift rows that are already right.
  editor.display.pendingScroll = 2;
  ShowMessage(editor, " hello");
  // Smeared after the message was shown, so the message on row 1 can only come from the redraw
  // itself.
  Smear();
  RedrawAll(editor);
  for (int row = 3; row <= 12; ++row) EXPECT_EQ(Shown(row), "line " + std::to_string(row - 2)) << row;
  // Rows below the text are blank in the text attribute.
  for (int row = 13; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(RoleMap(25), std::string(80, 't'));
  EXPECT_EQ(Row(2, 18, 24), "Line 1 ");  // the number is counted later, in idle time
  EXPECT_EQ(Shown(1), " hello");
  EXPECT_FALSE(editor.display.screenDirty);
  EXPECT_EQ(editor.display.pendingScroll, 0);
  EXPECT_TRUE(editor.display.redrawInterruptible);
}

TEST_F(IdleTest, ARedrawGivesWayToAKeyEveryFourRowsAndRestartsLater) {
  Open(Numbered(40));
  Smear();
  // Each look at an empty keyboard moves the virtual clock by 10 ms; the
  // key comes at the second look, after the cursor row and four more rows.
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 5, "a");
  RedrawAll(editor);
  // The flag stays set after an interrupted redraw; it is what tells a later pass that the screen
  // is still owed.
  EXPECT_TRUE(editor.display.screenDirty);
  EXPECT_TRUE(Painted(3));  // the cursor row
  for (int row = 4; row <= 7; ++row) EXPECT_TRUE(Painted(row)) << row;
  for (int row = 8; row <= 25; ++row) EXPECT_FALSE(Painted(row)) << row;
  EXPECT_FALSE(Painted(2));  // status line
  EXPECT_FALSE(Painted(1));  // message line
  // With the key still waiting, a new start stops after the cursor row.
  RedrawAll(editor);
  // A restart begins again at the cursor row instead of going on at row 8, so rows are not left
  // half from an older state.
  EXPECT_FALSE(Painted(8));
  EXPECT_EQ(NextKey(editor), 'a');
  RedrawAll(editor);
  EXPECT_FALSE(editor.display.screenDirty);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(Painted(row)) << row;
  EXPECT_EQ(Shown(25), "line 23");
}

TEST_F(IdleTest, ARedrawThatMustCompleteIgnoresWaitingKeys) {
  Open(Numbered(40));
  Type("ab");
  // Column 3 splits the first line in two, which changes the rows from there down.
  W().cursorColumn = 3;
  SplitLine(ed());  // asks for a complete redraw
  Smear();
  RedrawAll(editor);
  EXPECT_FALSE(editor.display.screenDirty);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(Painted(row)) << row;
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 2u);  // not even polled
  EXPECT_TRUE(editor.display.redrawInterruptible);
  Smear();
  RedrawAll(editor);  // the next one gives way again
  // The complete redraw was asked for once only. The keys are still unread, so this one stops
  // right after the cursor row.
  EXPECT_FALSE(Painted(4));
}

TEST_F(IdleTest, EveryWindowFromTheCurrentOneWithItsStatusLine) {
  EditWindow& upper = Open({"upper 1", "upper 2"}, 2, 5);
  EditWindow& lower = AddWindow(7, 19, false);
  Fill(lower, {"lower 1"});
  lower.fileName = "LOWER.TXT";
  // The redraw starts at the lower window and follows the ring of windows on to the upper one, so
  // neither order on the screen nor age decides.
  ed().currentWindow = &lower;
  Smear();
  RedrawAll(editor);
  EXPECT_EQ(Shown(3), "upper 1");
  EXPECT_EQ(Shown(4), "upper 2");
  EXPECT_EQ(Row(5), std::string(80, ' '));
  EXPECT_EQ(Row(7, 2, 10), "LOWER.TXT");
  EXPECT_EQ(Row(2, 2, 7), "NONAME");
  EXPECT_EQ(Shown(8), "lower 1");
  EXPECT_EQ(&upper, lower.next);
}

TEST_F(IdleTest, OneStepOfAPendingScroll) {
  EditWindow& w = Open(Numbered(40));
  RedrawAll(editor);
  // Line down at the bottom row: the text moved up one line.
  w.topLine = Line(2);
  w.cursorLine = Line(24);
  w.cursorRow = 23;
  // A negative count moves the text up and a positive one moves it down.
  editor.display.pendingScroll = -1;
  // Drops the records of the first redraw, so the count below is that of this step alone.
  vpc.video.ClearScrolls();
  ScrollOneStep(editor);
  ASSERT_EQ(vpc.video.Scrolls().Records().size(), 1u);
  // One scroll by one line over columns 1 to 80 and rows 3 to 25; the status line on row 2 stays
  // where it is.
  EXPECT_EQ(vpc.video.Scrolls().Records()[0], (pc::ScrollRecord{1, 3, 80, 25, 1, editor.video.attributes.text}));
  EXPECT_EQ(Shown(3), "line 2");
  EXPECT_EQ(Shown(25), "line 24");
  EXPECT_EQ(editor.display.pendingScroll, 0);
  EXPECT_FALSE(editor.display.cursorDirty);
  EXPECT_EQ(vpc.video.CursorRow(), 25);
  // Line up at the top row, two lines: one step each.
  w.topLine = Line(1);
  w.cursorLine = Line(1);
  w.cursorRow = 1;
  editor.display.pendingScroll = 2;
  ScrollOneStep(editor);
  // One call takes one line off the count, so 2 becomes 1 and the rest waits for the next call.
  EXPECT_EQ(editor.display.pendingScroll, 1);
  EXPECT_EQ(Shown(3), "line 1");
  EXPECT_EQ(Shown(4), "line 2");
  EXPECT_EQ(Shown(25), "line 23");
}

TEST_F(IdleTest, ScrollingUpNearTheEndOfTheTextBringsInABlankRow) {
  EditWindow& w = Open(Numbered(10));
  RedrawAll(editor);
  w.topLine = Line(2);
  editor.display.pendingScroll = -1;
  ScrollOneStep(editor);
  EXPECT_EQ(Shown(11), "line 10");
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_EQ(RoleMap(25), std::string(80, 't'));
}

TEST_F(IdleTest, BlockFlagsOnTheLinesOfAShownBlock) {
  Open(Numbered(12));
  ed().blockBegin = {Line(2), 3};
  ed().blockEnd = {Line(5), 1};
  RefreshBlockFlags(editor);  // hidden: nothing
  EXPECT_FALSE(TestLineFlag(*Line(2), LineInBlock));
  ed().blockHidden = false;
  editor.display.screenDirty = false;
  RefreshBlockFlags(editor);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(TestLineFlag(*Line(n), LineInBlock), n >= 2 && n <= 5) << n;
  EXPECT_TRUE(editor.display.screenDirty);
  editor.display.screenDirty = false;
  RefreshBlockFlags(editor);  // nothing changes, nothing to redraw
  EXPECT_FALSE(editor.display.screenDirty);
}

TEST_F(IdleTest, BlockFlagsGiveWayToAKeyEveryFourLines) {
  Open(Numbered(12));
  ed().blockBegin = {Line(1), 1};
  ed().blockEnd = {Line(12), 1};
  ed().blockHidden = false;
  Type("k");
  RefreshBlockFlags(editor);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(TestLineFlag(*Line(n), LineInBlock), n <= 4) << n;
  // The flags set so far already change how those lines look, so a redraw is owed even though the
  // pass was cut short.
  EXPECT_TRUE(editor.display.screenDirty);
  NextKey(editor);
  RefreshBlockFlags(editor);
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(TestLineFlag(*Line(n), LineInBlock)) << n;
}

TEST_F(IdleTest, LineNumbersAreRecountedWhereTheyMayBeStale) {
  EditWindow& w = Open(Numbered(30));
  EditWindow& other = AddWindow(14, 12, true);
  // Open gave the first window the whole screen; it is shortened to end above the second one on
  // row 14.
  w.bottomRow = 13;
  // A jump that left the number wrong.
  w.cursorLine = w.topLine = Line(20);
  w.cursorRow = 1;
  editor.display.screenDirty = false;
  CountLineNumbers(editor);
  EXPECT_EQ(w.cursorLineNumber, 20);
  // The status line shows the number, so a changed count owes a redraw.
  EXPECT_TRUE(editor.display.screenDirty);
  // Only the cursor moved: the number follows from the last count.
  w.cursorLine = w.topLine = Line(7);
  CountLineNumbers(editor);
  EXPECT_EQ(w.cursorLineNumber, 7);
  w.cursorLine = w.topLine = Line(29);
  CountLineNumbers(editor);
  EXPECT_EQ(w.cursorLineNumber, 29);
  // A command's own number is kept right.
  w.cursorLineNumber = 3;
  editor.display.screenDirty = false;
  CountLineNumbers(editor);
  EXPECT_EQ(w.cursorLineNumber, 29);
  EXPECT_TRUE(editor.display.screenDirty);
  // A line added above both cursors: every window of the text is counted again.
  other.cursorLine = other.topLine = Line(10);
  CountLineNumbers(editor);
  EXPECT_EQ(other.cursorLineNumber, 10);
  TextLine* added = AllocLine(ed(), 1);
  InsertLineAfter(*Line(1), *added);
  CountLineNumbers(editor);
  EXPECT_EQ(w.cursorLineNumber, 30);
  EXPECT_EQ(other.cursorLineNumber, 11);
}

TEST_F(IdleTest, ACountGivesWayToAKeyAndIsNotStoredHalfDone) {
  EditWindow& w = Open(Numbered(100));
  w.cursorLine = w.topLine = Line(100);
  Type("k");
  CountLineNumbers(editor);
  // The window keeps its old number until a count is complete; a partial count would look like a
  // valid line number.
  EXPECT_EQ(w.cursorLineNumber, 1);
  NextKey(editor);
  CountLineNumbers(editor);
  EXPECT_EQ(w.cursorLineNumber, 100);
}

TEST_F(IdleTest, NumbersBeyond32767AreCountedAndShown) {
  EditWindow& w = Open({"first"});
  // Keeping the last line at hand lets the loop append without walking the growing text.
  TextLine* last = w.topLine;
  for (int i = 0; i < 40000; ++i) {
    TextLine* line = AllocLine(ed(), 1);
    InsertLineAfter(*last, *line);
    last = line;
  }
  w.cursorLine = w.topLine = last;
  CountLineNumbers(editor);
  // The first line and 40000 added ones. A signed 16-bit number would have overflowed on the way.
  EXPECT_EQ(w.cursorLineNumber, 40001);
  RedrawAll(editor);
  EXPECT_EQ(Row(2, 18, 28), "Line 40001 ");
}

TEST_F(IdleTest, ModifiedReachesEveryWindowOfTheText) {
  EditWindow& w = Open({"shared"}, 2, 8);
  EditWindow& same = AddWindow(10, 8, true);
  EditWindow& different = AddWindow(18, 8, false);
  // With no window modified there is nothing to pass on, and the call must not set the flag by
  // itself.
  PropagateModified(editor);
  EXPECT_FALSE(same.modified);
  w.modified = true;
  editor.display.screenDirty = false;
  PropagateModified(editor);
  EXPECT_TRUE(same.modified);
  EXPECT_FALSE(different.modified);
  EXPECT_TRUE(editor.display.screenDirty);
  RedrawAll(editor);
  EXPECT_EQ(Row(10, 53, 60), "Modified");
  EXPECT_EQ(Row(18, 53, 60), "        ");
}

TEST_F(IdleTest, KeepAllCursorsVisible) {
  EditWindow& w = Open({"x"}, 2, 10);
  EditWindow& other = AddWindow(12, 14, false);
  w.cursorColumn = 100;
  other.cursorColumn = 3;
  other.firstShownColumn = 10;
  KeepAllCursorsVisible(editor);
  // Scrolled just far enough: 100 - 80 + 1 = 21 puts the cursor in the last screen column. The
  // other window scrolls back until column 3 is its first, although it is not current.
  EXPECT_EQ(w.firstShownColumn, 21);
  EXPECT_EQ(other.firstShownColumn, 3);
}

TEST_F(IdleTest, HighlightMatchScrollsSidewaysSoTheMatchShows) {
  EditWindow& w = Open({std::string(119, '.') + "needle" + std::string(7, '.')});
  w.cursorColumn = 126;
  // The key is queued beforehand because the last argument true makes the call wait for one.
  Press("x");
  HighlightMatch(editor, 120, 125, editor.video.attributes.status, true);
  // The cursor stands just after the match, in column 126, and 126 - 80 + 1 = 47 brings it to the
  // right edge. The match in columns 120 to 125 is then on screen columns 74 to 79.
  EXPECT_EQ(w.firstShownColumn, 47);
  EXPECT_EQ(Row(3, 74, 79), "needle");
  EXPECT_EQ(RoleMap(3), std::string(73, 't') + "ssssss" + "t");
  // The key that ended the wait is left for the main loop.
  EXPECT_TRUE(TypeaheadHoldsKey(editor));
  EXPECT_EQ(NextKey(editor), 'x');
}

TEST_F(IdleTest, HighlightMatchLeftOfTheScreenAndCutAtColumn80) {
  EditWindow& w = Open({std::string(132, 'a')});
  w.firstShownColumn = 50;
  HighlightMatch(editor, 10, 12, editor.video.attributes.status, false);
  // One column of text is kept to the left of the match: starting at 9, columns 10 to 12 appear in
  // screen columns 2 to 4.
  EXPECT_EQ(w.firstShownColumn, 9);
  EXPECT_EQ(RoleMap(3, 1, 5), "tssst");
  w.firstShownColumn = 5;
  HighlightMatch(editor, 1, 3, editor.video.attributes.status, false);
  // A match at column 1 has nothing to its left, so the view stops at 1 instead of going to 0.
  EXPECT_EQ(w.firstShownColumn, 1);
  EXPECT_EQ(RoleMap(3, 1, 4), "ssst");
  // A match longer than the screen: cut at column 80.
  w.firstShownColumn = 1;
  HighlightMatch(editor, 20, 200, editor.video.attributes.status, false);
  // The start of the match decides the position, 20 - 1 = 19, and the highlight fills the
  // remaining 79 columns even where the line has ended or the match goes on.
  EXPECT_EQ(w.firstShownColumn, 19);
  EXPECT_EQ(RoleMap(3), "t" + std::string(79, 's'));
}

TEST_F(IdleTest, ShowForAWhileEndsWithAKeyLeftInTheTypeahead) {
  Open({"x"});
  const std::int64_t t0 = vpc.clock.Milliseconds();
  vpc.keyboard.PressAt(t0 + 300, "q");
  ShowForAWhile(editor, 2000);
  // The key ends the wait soon after 300 ms, long before the 2000 ms asked for.
  EXPECT_LT(vpc.clock.Milliseconds(), t0 + 400);
  EXPECT_EQ(NextKey(editor), 'q');
  EXPECT_FALSE(editor.display.screenDirty);
  const std::int64_t t1 = vpc.clock.Milliseconds();
  ShowForAWhile(editor, 500);
  EXPECT_GE(vpc.clock.Milliseconds(), t1 + 500);
}

TEST_F(IdleTest, TheEditorWaitsForAKeyOnlyWhenNothingIsOwed) {
  Open(Numbered(5));
  const std::int64_t t0 = vpc.clock.Milliseconds();
  vpc.keyboard.PressAt(t0 + 5000, "a");
  EXPECT_FALSE(NothingOwed(editor));
  AwaitInputWhenIdle(editor);
  // Work is still owed after Open, so the call returns at once and the clock has not moved.
  EXPECT_EQ(vpc.clock.Milliseconds(), t0);
  RedrawAll(editor);
  PlaceCursor(editor);
  // After the redraw, the cursor placement and the count, nothing is left to do and the editor may
  // block.
  CountLineNumbers(editor);
  EXPECT_TRUE(NothingOwed(editor));
  AwaitInputWhenIdle(editor);
  // The wait ends at the very moment the key arrives.
  EXPECT_EQ(vpc.clock.Milliseconds(), t0 + 5000);
  // A key already in the typeahead: no wait.
  PollKeyboard(editor);
  vpc.keyboard.PressAt(t0 + 9000, "b");
  const std::int64_t t1 = vpc.clock.Milliseconds();
  AwaitInputWhenIdle(editor);
  // A key that was polled but not yet taken counts as input, so the call does not sleep until the
  // next one at 9000 ms.
  EXPECT_EQ(vpc.clock.Milliseconds(), t1);
}

}  // namespace
}  // namespace editor::testing
