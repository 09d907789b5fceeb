// Finding from the cursor and the replace loop: where the cursor ends, the
// Y/N/A/Q answers, replacements that change a line's length, the line end
// in a search text, a line that cannot grow, and aborting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/commands/find_text.h"
#include "editor/commands/replace_text.h"
#include "editor/store/block_markers.h"
#include "editor/store/message_numbers.h"
#include "search_fixture.h"

namespace editor {
namespace {

using testing::CountingProgress;
using testing::ScriptedDialog;
using testing::StoreTest;

// Drives find and replace on an in-memory text and checks the text, the cursor and the reported
// messages afterwards. A test opens its lines, places the cursor if it matters, and calls Replace
// with a ScriptedDialog, which hands out the scripted answers and records the columns it was asked
// about. Each run starts at the window's cursor and moves it, so a second run on the same text
// continues from there unless Cursor is called in between.
class ReplaceTest : public StoreTest {
 protected:
  void Replace(std::string_view search, std::string_view replacement, std::string_view letters,
               ScriptedDialog& dialog) {
    ReplaceFromCursor(ed, search, replacement, ParseSearchOptions(letters), dialog);
  }
  EditWindow& W() { return *ed.currentWindow; }
  // Makes the cursor line the top line as well, so that row 1 is the right row for it. The column
  // is not checked against the text, and cursorLineNumber is left as it was.
  void Cursor(int line, int column) {
    W().cursorLine = W().topLine = Line(line);
    W().cursorRow = 1;
    W().cursorColumn = static_cast<Column>(column);
  }
};

TEST_F(ReplaceTest, FindLeavesTheCursorAfterTheMatchOrAtItsStartBackwards) {
  Open({"one two", "two one two"});
  CountingProgress progress;
  const SearchOptions forward = ParseSearchOptions("");
  FindFromCursor(ed, "two", forward, progress);
  EXPECT_EQ(W().cursorLine, Line(1));
  EXPECT_EQ(W().cursorColumn, 8);
  FindFromCursor(ed, "two", forward, progress);  // the next one, as Ctrl-L does
  EXPECT_EQ(W().cursorLine, Line(2));
  EXPECT_EQ(W().cursorColumn, 4);
  EXPECT_EQ(W().cursorRow, 2);
  EXPECT_EQ(W().cursorLineNumber, 2);
  const SearchOptions backwards = ParseSearchOptions("B");
  Cursor(2, 12);
  FindFromCursor(ed, "two", backwards, progress);
  EXPECT_EQ(W().cursorColumn, 9);
  FindFromCursor(ed, "two", backwards, progress);
  EXPECT_EQ(W().cursorLine, Line(2));
  EXPECT_EQ(W().cursorColumn, 1);
  FindFromCursor(ed, "two", backwards, progress);
  EXPECT_EQ(W().cursorLine, Line(1));
  EXPECT_EQ(W().cursorColumn, 5);
  EXPECT_TRUE(messages.empty());
  FindFromCursor(ed, "two", backwards, progress);
  EXPECT_EQ(messages, std::vector<int>{38});
  EXPECT_EQ(W().cursorColumn, 5);  // not found: the cursor stays
}

TEST_F(ReplaceTest, FindFarBelowScrollsTheMatchOntoTheLastTextRow) {
  std::vector<std::string> lines(100, "x");
  lines[59] = "here";
  Open(lines, 2, 11);  // ten text rows
  CountingProgress progress;
  FindFromCursor(ed, "here", {}, progress);
  EXPECT_EQ(W().cursorLine, Line(60));
  EXPECT_EQ(W().cursorRow, 10);
  EXPECT_EQ(W().topLine, Line(51));
  EXPECT_EQ(W().cursorLineNumber, 60);
}

TEST_F(ReplaceTest, GlobalWithoutAskingReplacesEveryOccurrenceAndEnds) {
  struct Case {
    std::vector<std::string> text;
    const char *search, *replacement;
    std::vector<std::string> result;
  };
  // The first case would never end if the search went on inside the text just inserted, as "aaa"
  // holds "aa" again. "aaaa" counts as two occurrences that do not overlap, giving six letters.
  // "devicehigh" stays because the letters "GN" do not ask to ignore case.
  const Case cases[] = {
      {{"aa", "x aa aa", "aaaa"}, "aa", "aaa", {"aaa", "x aaa aaa", "aaaaaa"}},
      {{"DEVICE=A", "devicehigh DEVICE", "DEVICE"}, "DEVICE", "DRIVER", {"DRIVER=A", "devicehigh DRIVER", "DRIVER"}},
      {{"abcabc", "cab"}, "ab", "", {"cc", "c"}},
      {{"a-b-c"}, "-", "--", {"a--b--c"}},
  };
  for (const Case& c : cases) {
    Open(c.text);
    ScriptedDialog dialog;
    Replace(c.search, c.replacement, "GN", dialog);
    EXPECT_EQ(Lines(), c.result) << c.search;
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_TRUE(W().modified);
    EXPECT_TRUE(messages.empty());
    RemoveWindow(ed, 1);
  }
}

TEST_F(ReplaceTest, AnswersYesNoAllAndQuit) {
  struct Case {
    std::vector<std::uint8_t> answers;
    std::vector<std::string> result;
    int questions;
    int searching;  // passes that showed " Searching" with a fresh screen
  };
  // Each question needs a pass, and the first case needs a fifth one to learn that nothing is left
  // after its four occurrences. In the second case All is the answer at the second occurrence; the
  // other two are replaced unasked, and the count still stops at 3.
  const Case cases[] = {
      {{kAnswerYes, kAnswerNo, kAnswerYes, kAnswerNo}, {"X a", "X a"}, 4, 5},
      {{kAnswerNo, kAnswerAll}, {"a X", "X X"}, 2, 3},
      {{kAnswerYes, kAnswerQuit}, {"X a", "a a"}, 2, 2},
      {{kAnswerQuit}, {"a a", "a a"}, 1, 1},
  };
  for (const Case& c : cases) {
    Open({"a a", "a a"});
    ScriptedDialog dialog(c.answers);
    Replace("a", "X", "G", dialog);
    EXPECT_EQ(Lines(), c.result);
    EXPECT_EQ(static_cast<int>(dialog.asked.size()), c.questions);
    EXPECT_EQ(dialog.searching, c.searching);
    RemoveWindow(ed, 1);
  }
}

TEST_F(ReplaceTest, TheQuestionShowsTheMatchColumns) {
  Open({"xx abc"});
  ScriptedDialog dialog({kAnswerNo});
  Replace("abc", "d", "", dialog);
  EXPECT_EQ(dialog.asked, (std::vector<std::pair<int, int>>{{4, 6}}));
  EXPECT_EQ(W().cursorColumn, 7);  // skipped: after the occurrence
  EXPECT_EQ(Lines(), std::vector<std::string>{"xx abc"});
}

TEST_F(ReplaceTest, OneReplaceWithoutGlobalStopsAfterTheFirstAndLeavesTheCursorAfterIt) {
  Open({"one one"});
  ScriptedDialog dialog({kAnswerYes});
  Replace("one", "three", "", dialog);
  EXPECT_EQ(Lines(), std::vector<std::string>{"three one"});
  EXPECT_EQ(W().cursorColumn, 6);
  EXPECT_EQ(dialog.asked.size(), 1u);
}

// The script has ten answers for four occurrences, so the replace ends because the text is used up
// and not because the answers are. An occurrence offered again after its No would raise the count
// above 4.
TEST_F(ReplaceTest, EmptyReplacementWithEveryOccurrenceSkippedEnds) {
  Open({"aaa", "a"});
  ScriptedDialog dialog(std::vector<std::uint8_t>(10, kAnswerNo));
  Replace("a", "", "G", dialog);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"aaa", "a"}));
  EXPECT_EQ(dialog.asked.size(), 4u);
}

TEST_F(ReplaceTest, BackwardsGlobalReplacesFromTheEnd) {
  Open({"ab ab", "ab"});
  Cursor(2, 3);
  ScriptedDialog dialog({kAnswerYes, kAnswerNo, kAnswerYes});
  Replace("ab", "xyz", "GB", dialog);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"xyz ab", "xyz"}));
  EXPECT_EQ(dialog.asked, (std::vector<std::pair<int, int>>{{1, 2}, {4, 5}, {1, 2}}));
  EXPECT_EQ(W().cursorLine, Line(1));
}

TEST_F(ReplaceTest, ASearchTextWithTheLineEndIsSkippedAndTheReplaceEnds) {
  Open({"abc", "xabc", "abc"});
  ScriptedDialog dialog;
  Replace("abc\r\n", "Z", "GN", dialog);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "xabc", "abc"}));
  EXPECT_FALSE(W().modified);
  EXPECT_TRUE(messages.empty());  // found, so no "Not found"
  ScriptedDialog asking({kAnswerYes});
  // Back to the top, so that this replace meets the same lines as the one before it.
  Cursor(1, 1);
  Replace("c\r", "Z", "G", asking);
  EXPECT_TRUE(asking.asked.empty());  // skipped without a question
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "xabc", "abc"}));
  // On the last line the same text ends in blanks and is replaced.
  ScriptedDialog last;
  Cursor(3, 1);
  Replace("abc ", "Z", "GN", last);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "xabc", "Z"}));
}

TEST_F(ReplaceTest, ALineThatWouldPassTheLongestLineStopsAGlobalReplace) {
  Open({"x", std::string(129, 'y') + "x", "x"});
  ScriptedDialog dialog;
  Replace("x", "zzzz", "GN", dialog);
  EXPECT_EQ(messages, (std::vector<int>{kMessageLineTooLong, kMessageInsufficientMemory}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"zzzz", std::string(129, 'y') + "x", "x"}));
  EXPECT_EQ(W().cursorLine, Line(2));
}

// The accepted side of the same limit: 129 + 3 = 132.
TEST_F(ReplaceTest, ALineMayGrowToTheLongestLine) {
  Open({std::string(129, 'y') + "x"});
  ScriptedDialog dialog;
  Replace("x", "zzz", "GN", dialog);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(LineLength(*Line(1)), 132);
}

// A global replace goes on in a line until no occurrence fits in the rest
// of it, also when a replacement (or a skipped occurrence) leaves the line's
// text filling its buffer to the last position.
TEST_F(ReplaceTest, GlobalReachesTheLastOccurrenceOfALineThatFillsItsBuffer) {
  struct Case {
    const char* text;
    int capacity;
    const char *search, *replacement;
    std::vector<std::uint8_t> answers;  // none: without asking
    const char* result;
    int questions;
  };
  // In the first case the text outgrows its buffer, from 3 characters to 5 with room for 4. In the
  // other two it fills the buffer exactly, and the last occurrence ends on the last position:
  // column 3 of "xaa", columns 3 to 4 of "abab".
  const Case cases[] = {
      {"xaa", 4, "a", "bb", {}, "xbbbb", 0},  // as read from a file: one position to spare
      {"xaa", 3, "a", "b", {kAnswerNo, kAnswerYes}, "xab", 2},
      {"abab", 4, "ab", "cd", {}, "cdcd", 0},
  };
  for (const Case& c : cases) {
    EditWindow& w = Open({"first"});
    const std::string text = c.text;
    // The size passed is one more than the capacity, because the text starts at index 1 of the
    // buffer, which makes a column its own index.
    TextLine* line = MakeLineOfSize(ed, c.capacity + 1);
    ASSERT_NE(line, nullptr);
    std::memcpy(line->text.get() + 1, text.data(), text.size());
    InsertLineAfter(*w.topLine, *line);
    // The case means something only with exactly this capacity; a roomier buffer would not put the
    // occurrence at its end.
    ASSERT_EQ(line->capacity(), c.capacity);
    Cursor(2, 1);
    ScriptedDialog dialog(c.answers);
    Replace(c.search, c.replacement, c.answers.empty() ? "GN" : "G", dialog);
    EXPECT_EQ(Lines()[1], c.result) << c.text << " " << c.search;
    EXPECT_EQ(static_cast<int>(dialog.asked.size()), c.questions) << c.text;
    RemoveWindow(ed, 1);
  }
}

// Each replacement adds two characters. The begin at 4 has one occurrence before it and moves to
// 6; the end and the marker at 9 have three and move to 15. Deleting the three words of four takes
// the begin back by 4 to 2 and the others by 12 to 3.
TEST_F(ReplaceTest, BlockEndsAndMarkersAfterTheOccurrenceFollowIt) {
  Open({"ab ab ab."});
  ed.blockBegin = {Line(1), 4};
  ed.blockEnd = {Line(1), 9};
  ed.blockHidden = false;
  ed.markers[1] = {Line(1), 9};
  SetLineFlag(*Line(1), LineHasMarker);
  ScriptedDialog dialog;
  Replace("ab", "wxyz", "GN", dialog);
  EXPECT_EQ(Lines(), std::vector<std::string>{"wxyz wxyz wxyz."});
  EXPECT_EQ(ed.blockBegin.column, 6);  // was on the second occurrence: now at its start
  EXPECT_EQ(ed.blockEnd.column, 15);   // the full stop
  EXPECT_EQ(ed.markers[1].column, 15);
  Cursor(1, 1);
  Replace("wxyz", "", "GN", dialog);
  EXPECT_EQ(Lines(), std::vector<std::string>{"  ."});
  EXPECT_EQ(ed.blockBegin.column, 2);
  EXPECT_EQ(ed.blockEnd.column, 3);
  EXPECT_EQ(ed.markers[1].column, 3);
}

// The occurrence covers columns 3 to 6 and the block holds columns 4 and 5. The single "Q" at
// column 3 leaves no text between the two ends.
TEST_F(ReplaceTest, ShrinkingAnOccurrenceThatHoldsTheWholeBlockDropsIt) {
  Open({"x abcd y"});
  ed.blockBegin = {Line(1), 4};
  ed.blockEnd = {Line(1), 6};
  ed.blockHidden = false;
  ScriptedDialog dialog;
  Replace("abcd", "Q", "N", dialog);
  EXPECT_EQ(Lines(), std::vector<std::string>{"x Q y"});
  EXPECT_FALSE(BlockDefined(ed));
}

TEST_F(ReplaceTest, LimitReplacesOnlyInsideTheBlock) {
  Open({"a a a", "a a", "a a a"});
  ed.blockBegin = {Line(1), 3};
  ed.blockEnd = {Line(3), 3};
  ed.blockHidden = false;
  Cursor(1, 3);
  ScriptedDialog dialog;
  Replace("a", "bb", "LGN", dialog);
  // A match starting on the block's (exclusive) end column still counts.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a bb bb", "bb bb", "bb bb a"}));
}

TEST_F(ReplaceTest, AbortDuringALongReplaceStopsWithoutNotFound) {
  std::vector<std::string> lines(2000, "DEVICE=X");
  Open(lines);
  ScriptedDialog dialog({}, 500 / kLinesPerPoll);  // aborts about line 500
  Replace("DEVICE", "DRIVER", "GN", dialog);
  EXPECT_TRUE(messages.empty());
  // A run of replaced lines, then the rest untouched; the cursor stays
  // after the last replacement.
  const auto now = Lines();
  const auto replaced = std::find(now.begin(), now.end(), "DEVICE=X") - now.begin();
  // The bounds are wide because the checks count lines searched, not lines replaced, and the
  // search after a replacement begins again on the same line.
  EXPECT_GT(replaced, 100);
  EXPECT_LT(replaced, 1000);
  // Equal to the index of the first untouched line, so the replaced lines form one unbroken run
  // from the top.
  EXPECT_EQ(std::count(now.begin(), now.end(), "DRIVER=X"), replaced);
  EXPECT_EQ(W().cursorLine, Line(static_cast<int>(replaced)));
  EXPECT_EQ(W().cursorColumn, 7);
  // The question aborted: the occurrence stays.
  Open({"one"});
  // Without answers the dialog returns 0 at the first question, which stands for an abort.
  ScriptedDialog asking;
  Replace("one", "two", "", asking);
  EXPECT_EQ(Lines(), std::vector<std::string>{"one"});
  EXPECT_TRUE(messages.empty());
}

// Message 38 is for a search that matches nothing; an aborted replace and a skipped line-end match
// leave the message list empty.
TEST_F(ReplaceTest, NothingFoundReportsNotFound) {
  Open({"abc"});
  ScriptedDialog dialog;
  Replace("xyz", "q", "GN", dialog);
  EXPECT_EQ(messages, std::vector<int>{38});
  EXPECT_FALSE(W().modified);
}

}  // namespace
}  // namespace editor
