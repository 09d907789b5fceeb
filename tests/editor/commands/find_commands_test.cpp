// Find, Replace and Find next as the user runs them: the prompts, the
// options' starting places, Ctrl-L repeating the last search, the question
// for each occurrence, messages 26 and 38, and Ctrl-U during a long search
// or replace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/commands/edit_file.h"
#include "editor/io/text_loading.h"
#include "session_fixture.h"

namespace editor {
namespace {

using testing::SessionTest;

class FindCommandsTest : public SessionTest {
 protected:
  // The cursor as (line number, column).
  std::pair<int, int> Cursor() { return {CursorLineNumber(), W().cursorColumn}; }
  // A prompt's answer typed over its default, then Enter.
  void Answer(std::string_view text) {
    Type(text);
    Press("Enter");
  }
  // Keys that end a script without doing anything: an unfinished sequence.
  void Stop() { Press("Ctrl-K"); }
  // Esc for a message: it must come after the message emptied the typeahead.
  void EscLater() { vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 60000, "Esc"); }
};

TEST_F(FindCommandsTest, FindThenCtrlLFindsTheNextOccurrence) {
  Start({"one two", "two one two"});
  Press("Alt-S");
  Type("two");
  Press("Enter Enter");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{1, 8}));
  EXPECT_EQ(session.commands.searchText, "two");
  Press("Esc Ctrl-L");  // Esc ends the unfinished sequence
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{2, 4}));
}

TEST_F(FindCommandsTest, FindShowsTheMatchInTheStatusColours) {
  Start({"one two three"});
  Press("Alt-S");
  Answer("two");
  Press("Enter");
  Stop();
  HandleAll();
  const int row = W().firstTextRow + W().cursorRow - 1;
  const std::uint8_t status = session.editor.video.attributes.status;
  const std::uint8_t text = session.editor.video.attributes.text;
  EXPECT_EQ(vpc.Attributes(row, 4, 8), (std::vector<std::uint8_t>{text, status, status, status, text}));
}

TEST_F(FindCommandsTest, LimitGoesToTheBlockInTheOtherWindow) {
  EditWindow& upper = Start({"abc", "xyz abc", "abc"});
  ed().blockBegin = {Line(2), 2};
  ed().blockEnd = {Line(3), 2};
  ed().blockHidden = false;
  SplitWindow(ed(), 1);
  EditWindow& lower = *upper.next;
  FreeText(ed(), lower);
  StartEmptyText(ed(), lower);
  ed().currentWindow = &lower;
  Press("Alt-S");
  Answer("abc");
  Answer("L");
  Stop();
  HandleAll();
  EXPECT_EQ(&W(), &upper);
  EXPECT_EQ(Cursor(), (std::pair{2, 8}));
  // Again: the search starts at the block begin every time, and a match
  // starting after the block's end does not count.
  Press("Esc");
  HandleAll();
  ed().blockEnd = {Line(2), 4};
  Press("Ctrl-L");
  EscLater();
  HandleAll();
  EXPECT_NE(Row(1).find("Not found"), std::string::npos) << Row(1);
}

TEST_F(FindCommandsTest, BackwardsFindAndCtrlLGoToEarlierOccurrences) {
  Start({"one two", "two one two"});
  Place(2, 12);
  Press("Ctrl-Q Ctrl-F");
  Answer("two");
  Answer("b");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{2, 9}));
  Press("Esc Ctrl-L");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{2, 1}));
  Press("Esc Ctrl-L");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{1, 5}));
}

TEST_F(FindCommandsTest, GlobalStartsAtTheTextStartEveryTime) {
  Start({"abc", "xx abc", "abc"});
  Place(2, 1);
  Press("Alt-S");
  Answer("abc");
  Answer("G");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{1, 4}));
  Press("Esc Ctrl-L");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{1, 4}));  // the same first occurrence again
}

TEST_F(FindCommandsTest, LimitWithoutABlockAndNothingFoundShowTheirMessages) {
  Start({"abc"});
  Press("Alt-S");
  Answer("abc");
  Answer("L");
  EscLater();
  HandleAll();
  EXPECT_NE(Row(1).find("No block is defined"), std::string::npos) << Row(1);
  Press("Alt-S");
  Answer("zzz");
  Press("Ctrl-X Enter");  // the options emptied
  EscLater();
  HandleAll();
  EXPECT_NE(Row(1).find("Not found"), std::string::npos) << Row(1);
  EXPECT_EQ(Cursor(), (std::pair{1, 1}));
}

TEST_F(FindCommandsTest, ReplaceAllWithoutAskingFromTheTextStart) {
  Start({"DEVICE=HIMEM.SYS", "FILES=40", "DEVICE=EMM386.EXE DEVICE"});
  Place(3, 1);
  Press("Alt-T");
  Answer("device");
  Answer("DRIVER");
  Answer("GNU");
  HandleAll();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"DRIVER=HIMEM.SYS", "FILES=40", "DRIVER=EMM386.EXE DRIVER"}));
  EXPECT_TRUE(W().modified);
  EXPECT_EQ(session.commands.longCommandKind, 1);
}

// A replace-all (G or L with N, or the A answer) tells how many it replaced
// on the message line for a while; a replace that asked each time, or made
// one replacement, does not.
struct ReplaceCountCase {
  const char* name;
  std::vector<std::string> lines;
  const char* options;
  const char* answers;  // to the questions
  const char* count;    // the message line, or "" when no count shows
};

class ReplaceCount : public FindCommandsTest, public ::testing::WithParamInterface<ReplaceCountCase> {};

TEST_P(ReplaceCount, ShowsForAWhileAfterAReplaceAll) {
  const ReplaceCountCase& c = GetParam();
  Start(c.lines);
  ed().blockBegin = {Line(1), 2};
  ed().blockEnd = {Line(1), 6};
  ed().blockHidden = false;
  Press("Alt-T");
  Answer("a");
  Answer("b");
  Answer(c.options);
  Type(c.answers);
  const std::int64_t before = vpc.clock.Milliseconds();
  HandleAll();
  if (*c.count != '\0') {
    EXPECT_EQ(Row(1, 1, static_cast<int>(std::strlen(c.count)) + 1), std::string(c.count) + " ");
    EXPECT_GE(vpc.clock.Milliseconds() - before, 3000);
  } else {
    EXPECT_EQ(Row(1).find("Replaced"), std::string::npos) << Row(1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceCount,
    ::testing::Values(ReplaceCountCase{"GlobalWithoutAsking", {"a a", "b a"}, "GN", "", " Replaced 3 occurrences"},
                      ReplaceCountCase{"OneOccurrence", {"xyz a"}, "GN", "", " Replaced 1 occurrence"},
                      ReplaceCountCase{"TheAAnswerAfterANo", {"a a a a"}, "G", "nA", " Replaced 3 occurrences"},
                      ReplaceCountCase{"InTheBlockWithoutAsking", {"a a a", "a"}, "LN", "", " Replaced 2 occurrences"},
                      ReplaceCountCase{"EveryOneAsked", {"a a a"}, "G", "yyy", ""},
                      ReplaceCountCase{"WithoutGlobalOneReplaced", {"a a a"}, "N", "", ""}),
    [](const ::testing::TestParamInfo<ReplaceCountCase>& info) { return std::string(info.param.name); });

// A key ends the count's wait at once, and is then handled.
TEST_F(FindCommandsTest, AKeyEndsTheReplaceCountsWait) {
  Start({"a a"});
  Press("Alt-T");
  Answer("a");
  Answer("b");
  Answer("GN");
  const std::int64_t before = vpc.clock.Milliseconds();
  vpc.keyboard.PressAt(before + 500, "x");
  HandleAll();
  EXPECT_LT(vpc.clock.Milliseconds() - before, 1000);
  EXPECT_EQ(Lines(), std::vector<std::string>{"b bx"});
}

TEST_F(FindCommandsTest, ReplaceAsksForEachOccurrence) {
  Start({"a a a a"});
  Press("Alt-T");
  Answer("a");
  Answer("b");
  Answer("G");
  Type("yn");
  Press("Ctrl-Y");  // Ctrl-Y counts as Y
  Type("xq");       // x is not an answer and is ignored
  HandleAll();
  EXPECT_EQ(Lines(), std::vector<std::string>{"b a b a"});
}

TEST_F(FindCommandsTest, AnsweringAllReplacesTheRestWithoutAsking) {
  Start({"a a", "a a"});
  Press("Alt-T");
  Answer("a");
  Answer("bb");
  Answer("G");
  Type("nA");
  HandleAll();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a bb", "bb bb"}));
}

TEST_F(FindCommandsTest, CtrlLAfterReplaceReplacesTheNextOccurrenceWithoutPrompts) {
  Start({"x x x"});
  Press("Alt-T");
  Answer("x");
  Answer("yy");
  Press("Ctrl-X Enter");  // no options: one occurrence, asked
  Type("y");
  Press("Ctrl-L");
  Type("y");
  HandleAll();
  EXPECT_EQ(Lines(), std::vector<std::string>{"yy yy x"});
}

TEST_F(FindCommandsTest, AReplaceAbortedAtItsPromptLeavesCtrlLDoingNothing) {
  Start({"abc abc"});
  Press("Alt-S");
  Type("abc");
  Press("Enter Enter");
  Stop();
  HandleAll();
  Press("Esc Alt-T Enter Esc");  // the replacement prompt aborted
  HandleAll();
  EXPECT_EQ(session.commands.longCommandKind, 3);
  const auto before = Cursor();
  Press("Ctrl-L");
  HandleAll();
  EXPECT_EQ(Cursor(), before);
  EXPECT_EQ(Lines(), std::vector<std::string>{"abc abc"});
}

TEST_F(FindCommandsTest, CtrlUStopsALongSearch) {
  std::vector<std::string> lines(5000, "nothing here");
  lines.push_back("needle");
  Start(lines);
  Press("Alt-S");
  Type("needle");
  Press("Enter Enter");
  // Each poll lets 10 ms pass on the virtual clock: the abort key
  // comes in while the search is under way.
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 1000, "Ctrl-U Esc");
  HandleAll();
  EXPECT_NE(Row(1).find("Command aborted"), std::string::npos) << Row(1);
  EXPECT_EQ(Cursor(), (std::pair{1, 1}));
}

TEST_F(FindCommandsTest, CtrlUStopsALongReplace) {
  Start(std::vector<std::string>(5000, "DEVICE=X"));
  Press("Alt-T");
  Answer("DEVICE");
  Answer("DRIVER");
  Answer("GN");
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 2000, "Ctrl-U Esc");
  HandleAll();
  EXPECT_NE(Row(1).find("Command aborted"), std::string::npos) << Row(1);
  const std::vector<std::string> now = Lines();
  const auto replaced = std::count(now.begin(), now.end(), "DRIVER=X");
  EXPECT_GT(replaced, 0);
  EXPECT_LT(replaced, 5000);
  EXPECT_EQ(now[static_cast<std::size_t>(replaced)], "DEVICE=X");
}

// Lines read from a file grow as their occurrences are replaced by a longer
// text; the search goes on in the grown line and in the lines after it.
TEST_F(FindCommandsTest, AGlobalReplaceGrowsLinesReadFromAFile) {
  vpc.WriteFile("A.TXT", "DEVICE=A DEVICE=B\r\nREM\r\nDEVICE=C\r\n");
  Press("Alt-T");
  Type("DEVICE");
  Press("Enter");
  Type("DEVICEHIGH");
  Press("Enter");
  Type("GN");
  Press("Enter F2");
  try {
    EditFile(session, "C:\\A.TXT");
  } catch (const pc::KeyScriptExhausted&) {
    FAIL() << "the edit still waits: " << Row(1);
  }
  EXPECT_EQ(vpc.ReadFile("A.TXT"), "DEVICEHIGH=A DEVICEHIGH=B\r\nREM\r\nDEVICEHIGH=C\r\n\x1a");
}

TEST_F(FindCommandsTest, ALineEndTypedWithCtrlPIsFoundAtTheEndOfALine) {
  Start({"abc x", "xabc", "abc"});
  Press("Alt-S");
  Type("abc");
  Press("Ctrl-P M Ctrl-P J Enter");
  Answer("G");
  Stop();
  HandleAll();
  EXPECT_EQ(session.commands.searchText, "abc\r\n");
  EXPECT_EQ(Cursor(), (std::pair{2, 7}));
}

// Lines read from a file keep one position more than their text: finding
// and replacing at their very end stays inside their buffers (the sanitizer
// build would catch a read or write past them).
TEST_F(FindCommandsTest, MatchesAtTheEndOfLinesReadFromAFile) {
  vpc.WriteFile("CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\DOS\\EMM386.SYS");
  Start({});
  LoadFile(session.editor, "C:\\CONFIG.SYS");
  ASSERT_FALSE(ed().errorFlag);
  ASSERT_EQ(Line(2)->capacity(), LineLength(*Line(2)) + 1);
  Press("Alt-S");
  Answer("sys");
  Answer("GUW");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{1, 24}));
  Press("Esc Alt-T");
  Answer("SYS");
  Answer("SYSTEM");
  Press("Ctrl-X");
  Answer("GN");
  HandleAll();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"DEVICE=C:\\DOS\\HIMEM.SYSTEM", "DEVICE=C:\\DOS\\EMM386.SYSTEM", ""}));
}

TEST_F(FindCommandsTest, ASearchTextWithALineEndIsFoundButNotReplaced) {
  Start({"abc", "abc"});
  session.commands.searchText = "abc\r\n";
  session.commands.replaceText = "X";
  session.commands.searchOptions = "GN";
  session.commands.longCommandKind = 1;
  Press("Ctrl-L");
  HandleAll();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "abc"}));
  EXPECT_FALSE(W().modified);
  session.commands.longCommandKind = 0;
  session.commands.searchOptions = "G";
  Press("Ctrl-L");
  Stop();
  HandleAll();
  EXPECT_EQ(Cursor(), (std::pair{1, 6}));
}

}  // namespace
}  // namespace editor
