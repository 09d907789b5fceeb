// The dispatcher's bookkeeping after every command: the previous position
// (also across a window switch and when the command freed the line), the
// Restore-line snapshot, the one-line scroll, and the flags cleared.
#include <gtest/gtest.h>

#include "editor/commands/dispatcher.h"
#include "editor/io/messages.h"
#include "session_fixture.h"

namespace editor {
namespace {

using LineList = std::vector<std::string>;
using testing::FillText;
using testing::LineAt;
using testing::Numbered;
using testing::Text;

class Dispatcher : public testing::SessionTest {
 protected:
  // A lower window on its own text of the given lines; both count as files.
  EditWindow& AddLowerWindow(const LineList& lines) {
    SplitWindow(ed(), 1);
    EditWindow& lower = *W().next;
    FillText(ed(), lower, lines);
    ed().fileWindowCount = 2;
    return lower;
  }
  void Dispatch(EditorCommand command) { DispatchCommand(session, command); }
  std::string SnapshotText() {
    const TextLine& s = ed().lineSnapshot;
    std::string text(reinterpret_cast<const char*>(s.text.get()) + 1, static_cast<std::size_t>(s.capacity()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(Dispatcher, PreviousPositionIsWhereTheLastMoveStarted) {
  Start(Numbered(60));
  Place(3, 5, 3);
  Press("PgDn");
  HandleAll();
  EXPECT_EQ(CursorLineNumber(), 25);
  EXPECT_EQ(ed().previousPosition, (TextPosition{Line(3), 5}));
  Press("Ctrl-Q P");
  HandleAll();
  EXPECT_EQ(W().cursorLine, Line(3));
  EXPECT_EQ(W().cursorColumn, 5);
  // A command that does not move the cursor leaves it alone.
  const TextPosition before = ed().previousPosition;
  Dispatch(EditorCommand::ToggleInsert);
  EXPECT_EQ(ed().previousPosition, before);
}

TEST_F(Dispatcher, WindowSwitchComparesTheNewWindowWithTheOld) {
  Start({"upper 1", "upper 2"});
  EditWindow& upper = W();
  EditWindow& lower = AddLowerWindow({"lower 1"});
  Place(2, 4, 2);
  Press("F6");
  HandleAll();
  EXPECT_EQ(ed().currentWindow, &lower);
  EXPECT_EQ(ed().previousPosition, (TextPosition{LineAt(upper, 2), 4}));
  // The snapshot now belongs to the new window's cursor line.
  EXPECT_EQ(SnapshotText(), "lower 1");
  Press("Shift-F6");
  HandleAll();
  EXPECT_EQ(ed().currentWindow, &upper);
  EXPECT_EQ(ed().previousPosition, (TextPosition{LineAt(lower, 1), 1}));
}

TEST_F(Dispatcher, WindowSwitchOntoTheSameCursorKeepsThePreviousPosition) {
  Start({"one", "two"});
  EditWindow& upper = W();
  SplitWindow(ed(), 1);
  EditWindow& lower = *upper.next;
  FreeText(ed(), lower);
  lower.textId = upper.textId;
  lower.topLine = lower.cursorLine = upper.cursorLine;
  ed().fileWindowCount = 2;
  const TextPosition before = {Line(2), 1};
  ed().previousPosition = before;
  Dispatch(EditorCommand::NextWindow);
  EXPECT_EQ(ed().currentWindow, &lower);
  EXPECT_EQ(ed().previousPosition, before);
}

TEST_F(Dispatcher, SnapshotFollowsTheCursorLineAndBlockCommands) {
  Start({"abc", "def"});
  Type("xy");
  HandleAll();
  EXPECT_EQ(SnapshotText(), "abc");  // typing takes no snapshot
  Dispatch(EditorCommand::CharRight);
  EXPECT_EQ(SnapshotText(), "abc");  // same line: none either
  Dispatch(EditorCommand::MarkBlockBegin);  // a block command: always
  EXPECT_EQ(SnapshotText(), "xyabc");
  EXPECT_FALSE(session.commands.lineSnapshotDue);
  Dispatch(EditorCommand::LineDown);
  EXPECT_EQ(SnapshotText(), "def");
  EXPECT_EQ(ed().snapshotColumn, 4);
}

// Delete word after the text joins the next line onto the cursor line; the
// snapshot taken then keeps Restore line from throwing the joined text away
// (the next line is gone).
TEST_F(Dispatcher, RestoreLineAfterAJoiningDeleteWordKeepsTheJoinedText) {
  Start({"ab", "cd", "ef"});
  Place(1, 4);
  Press("Ctrl-T x Ctrl-Q L");
  HandleAll();
  EXPECT_EQ(Lines(), (LineList{"ab cd", "ef"}));
  EXPECT_EQ(W().cursorColumn, 4);
}

TEST_F(Dispatcher, LineMovesAtTheWindowEdgeScrollByOneStep) {
  Start(Numbered(40));
  Place(24, 1, 23);  // the last text row of the 23-row window
  EXPECT_FALSE(Run());
  vpc.video.ClearScrolls();
  Dispatch(EditorCommand::LineDown);
  EXPECT_EQ(session.commands.scrollStep, -1);
  EXPECT_EQ(session.editor.display.pendingScroll, 0);
  ASSERT_EQ(vpc.video.Scrolls().Records().size(), 1u);
  EXPECT_EQ(vpc.video.Scrolls().Records()[0].lines, 1);
  EXPECT_EQ(Row(25, 1, 7), "line 25");
  Dispatch(EditorCommand::LineUp);  // inside the window: no scroll
  EXPECT_EQ(session.commands.scrollStep, 0);
  EXPECT_EQ(vpc.video.Scrolls().Records().size(), 1u);
  Dispatch(EditorCommand::ScrollUp);
  EXPECT_EQ(vpc.video.Scrolls().Records().back().lines, -1);
  EXPECT_EQ(Row(3, 1, 7), "line 2 ");
}

TEST_F(Dispatcher, FlagsAreClearedAfterEveryCommand) {
  Start({"abc"});
  ed().previousPosition.Clear();
  Press("Ctrl-Q P");  // message 29, which empties the typeahead and waits for Esc
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 100, "Esc");
  HandleAll();
  EXPECT_EQ(Row(1, 1, 26), "  Marker has not been set ");
  EXPECT_FALSE(ed().errorFlag);
  EXPECT_FALSE(session.editor.keyboard.abortFlag);
  EXPECT_FALSE(session.editor.keyboard.abortable);
  EXPECT_TRUE(session.editor.display.screenDirty);
  EXPECT_TRUE(session.editor.display.cursorDirty);
}

TEST_F(Dispatcher, CodesWithoutACommandOnlyDoTheBookkeeping) {
  Start({"abc"});
  Place(1, 2);
  for (int code : {66, 67, 127, -1}) {
    session.editor.display.screenDirty = false;
    ed().errorFlag = true;
    Dispatch(static_cast<EditorCommand>(code));
    EXPECT_EQ(Lines(), LineList{"abc"}) << code;
    EXPECT_EQ(W().cursorColumn, 2) << code;
    EXPECT_FALSE(ed().errorFlag) << code;
    EXPECT_TRUE(session.editor.display.screenDirty) << code;
  }
}

TEST_F(Dispatcher, ACommandThatFreesTheCursorLineLeavesNoDanglingPosition) {
  Start({"one", ""});
  const TextPosition before = {Line(1), 2};
  ed().previousPosition = before;
  Place(2, 3, 2);
  Dispatch(EditorCommand::DeleteLine);  // the empty last line is freed
  EXPECT_EQ(ed().previousPosition, before);
  EXPECT_FALSE(ed().commandStart.IsSet());
}

TEST_F(Dispatcher, GotoLineAndColumnTakeRelativeAnswers) {
  struct Case {
    const char* name;
    const char* keys;
    int line, column, top;
  };
  const Case cases[] = {
      {"+5 on line 10", "Alt-G + 5 Enter", 15, 3, 15},
      {"-20 on line 10", "Ctrl-J L - 2 0 Enter", 1, 3, 1},
      {"beyond the end", "Alt-G 9 9 9 Enter", 30, 3, 30},
      {"an empty answer", "Alt-G Ctrl-X Enter", 10, 3, 8},
      {"an aborted answer", "Alt-G 4 Esc", 10, 3, 8},
      {"column 40", "Ctrl-J C 4 0 Enter", 10, 40, 8},
      {"column 132", "Ctrl-J C 1 3 2 Enter", 10, 132, 8},
      {"column 133 does nothing", "Ctrl-J C 1 3 3 Enter", 10, 3, 8},
      {"column 0 does nothing", "Ctrl-J C 0 Enter", 10, 3, 8},
  };
  for (const Case& c : cases) {
    Start(Numbered(30));
    Place(10, 3, 3);
    Press(c.keys);
    HandleAll();
    EXPECT_EQ(CursorLineNumber(), c.line) << c.name;
    EXPECT_EQ(W().cursorColumn, c.column) << c.name;
    EXPECT_EQ(LineNumberOf(*W().topLine), c.top) << c.name;
    Finish();
  }
}

TEST_F(Dispatcher, GotoLineCountsFromTheRightLine) {
  Start(Numbered(30));
  Place(10, 1, 3);
  W().cursorLineNumber = 2;  // stale, as after a jump
  Press("Alt-G + 5 Enter");
  HandleAll();
  EXPECT_EQ(CursorLineNumber(), 15);
}

}  // namespace
}  // namespace editor
