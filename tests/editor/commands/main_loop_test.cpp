// The main loop's key handling: printable keys typed, others gathered into
// sequences that are dispatched, dropped or shown while incomplete, and the
// typed character shown at once.
#include <gtest/gtest.h>

#include "editor/commands/dispatcher.h"
#include "session_fixture.h"

namespace editor {
namespace {

using LineList = std::vector<std::string>;

class MainLoop : public testing::SessionTest {};

TEST_F(MainLoop, KeysTypeAndRunCommands) {
  struct Case {
    const char* name;
    const char* keys;
    LineList result;
    int cursorColumn;
  };
  const Case cases[] = {
      {"typed characters", "x y Space z", {"xy zabc"}, 5},
      {"a command between typed keys", "x Left y", {"yxabc"}, 2},
      // Ctrl-K then an arrow: 11, 0 match nothing and are dropped; the scan
      // code 75 then comes alone and is typed as K.
      {"Ctrl-K Left types K", "Ctrl-K Left", {"Kabc"}, 2},
      // A sequence that matches nothing drops both keys; the next key
      // starts afresh.
      {"Ctrl-K Z is dropped", "Ctrl-K Z q", {"qabc"}, 2},
      // A printable key completes (or breaks) a pending prefix, never types.
      {"a letter after Ctrl-Q is no text", "Ctrl-Q z", {"abc"}, 1},
      {"Ctrl-U outside a prompt does nothing", "Ctrl-U", {"abc"}, 1},
      {"Ctrl-P Ctrl-U types character 21", "Ctrl-P Ctrl-U", {"\x15" "abc"}, 2},
      // Of an extended key only its 0; the scan code then comes as a key of
      // its own and is typed (Right's 77 is M).
      {"Ctrl-P then an extended key", "Ctrl-P Right", {std::string("\0M", 2) + "abc"}, 3},
      {"DEL deletes left", "Right Right Ctrl-Backspace", {"ac"}, 2},
      {"Backspace deletes left", "End Backspace", {"ab"}, 3},
  };
  for (const Case& c : cases) {
    Start({"abc"});
    Press(c.keys);
    HandleAll();
    EXPECT_EQ(Lines(), c.result) << c.name;
    EXPECT_EQ(W().cursorColumn, c.cursorColumn) << c.name;
    EXPECT_EQ(session.commands.pending.count, 0) << c.name;
    Finish();
  }
}

// Pasted text (between the paste marks) is typed as it came, with
// auto-indent on: line ends split without indenting, a Tab is a Tab
// character, and a half-typed command does not take the text's keys.
TEST_F(MainLoop, PastedTextKeepsItsOwnIndentation) {
  struct Case {
    const char* name;
    LineList text;
    const char* before;  // keys before the paste
    std::string pasted;
    const char* after;  // keys after it
    LineList result;
  };
  const Case cases[] = {
      {"an indented block", {""}, "", "a\r    b\r    c\r        d\re", "",
       {"a", "    b", "    c", "        d", "e"}},
      {"into an indented line", {"  x"}, "End", "\r  y\rz", "", {"  x", "  y", "z"}},
      {"a Tab is a character", {""}, "", "\tx\r\ty", "", {"\tx", "\ty"}},
      {"auto-indent again after the paste", {""}, "", "    a", "Enter b", {"    a", "    b"}},
      {"a pending Ctrl-K is dropped", {"abc"}, "Ctrl-K", "y", "", {"yabc"}},
  };
  for (const Case& c : cases) {
    Start(c.text);
    ASSERT_TRUE(W().autoIndent);
    Press(c.before);
    Press("Paste-Begin");
    vpc.keyboard.Type(c.pasted);
    Press("Paste-End");
    Press(c.after);
    HandleAll();
    EXPECT_EQ(Lines(), c.result) << c.name;
    EXPECT_FALSE(session.editor.keyboard.pasting) << c.name;
    EXPECT_TRUE(W().autoIndent) << c.name;
    Finish();
  }
  // The same keys typed, not pasted, are indented on top of their own.
  Start({""});
  Type("a\r    b\r    c");
  HandleAll();
  EXPECT_EQ(Lines(), (LineList{"a", "    b", "        c"}));
  Finish();
}

TEST_F(MainLoop, PendingPrefixShowsOnTheMessageLine) {
  Start({"abc"});
  Press("Ctrl-Q");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Row(1, 1, 3), "^Q ");
  // The sequence goes on from there: Ctrl-Q D is End.
  Press("d");
  EXPECT_FALSE(Run());
  EXPECT_EQ(W().cursorColumn, 4);
  EXPECT_EQ(Row(1, 1, 2), "  ");
  // A key that completes nothing takes the shown prefix away with it.
  Press("Ctrl-K");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Row(1, 1, 3), "^K ");
  Press("z");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Row(1, 1, 2), "  ");
  EXPECT_EQ(Lines(), LineList{"abc"});
}

TEST_F(MainLoop, PendingKeysWaitWhileMoreKeysAreWaiting) {
  Start({"abc"});
  Press("Ctrl-K");
  Press("Ctrl-Q");  // waiting already when Ctrl-K is handled
  PollKeyboard(session.editor);
  HandleKey(session);
  EXPECT_NE(Row(1, 1, 2), "^K");
  EXPECT_EQ(session.editor.display.messageLine.text[0], ' ');
  EXPECT_EQ(session.commands.pending.count, 1);
}

TEST_F(MainLoop, TypedCharacterIsPaintedAtOnce) {
  Start({"abc", "def"});
  Run();  // the first full redraw
  Type("XY");
  HandleAll();  // no idle update in between
  EXPECT_EQ(Row(3, 1, 6), "XYabc ");
  EXPECT_EQ(Row(2, 29, 34), "Col 3 ");
  EXPECT_TRUE(session.editor.display.screenDirty);
}

TEST_F(MainLoop, CharacterMovesShowTheColumnAtOnce) {
  Start({"abc"});
  Run();  // the first full redraw
  Press("Right Right Ctrl-S");
  HandleAll();  // no idle update in between
  EXPECT_EQ(Row(2, 29, 34), "Col 2 ");
}

TEST_F(MainLoop, TypingRecordsThePositionBeforeEachCharacter) {
  Start({"abc"});
  Place(1, 2);
  Type("xyz");
  HandleAll();
  EXPECT_EQ(ed().previousPosition, (TextPosition{Line(1), 4}));
  // Go to previous position: back before the last typed character.
  Press("Ctrl-Q P");
  HandleAll();
  EXPECT_EQ(W().cursorColumn, 4);
}

// A character refused with "Line too long" leaves no error behind: the next
// command must not take it for its own failure (Insert line would leave the
// cursor on the new line).
TEST_F(MainLoop, RefusedCharacterLeavesNoErrorForTheNextCommand) {
  Start({"x", "abcd"});
  TextLine& full = *Line(1);
  ASSERT_TRUE(GrowLine(ed(), full, kMaxLineRequest));
  std::fill_n(full.text.get() + 1, full.capacity() - 1, std::uint8_t{'a'});  // as long as a join leaves it
  Place(1, 5);
  Type("q");
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 100, "Esc");
  HandleAll();
  EXPECT_EQ(Row(1, 1, 15), "  Line too long");
  EXPECT_EQ(LineLength(full), full.capacity() - 1);
  EXPECT_FALSE(ed().errorFlag);
  Place(2, 3, 2);
  Press("Ctrl-N");
  HandleAll();
  EXPECT_EQ(Lines(), (LineList{std::string(static_cast<std::size_t>(full.capacity() - 1), 'a'), "ab", "cd"}));
  EXPECT_EQ(W().cursorLine, Line(2));
  EXPECT_EQ(W().cursorColumn, 3);
}

TEST_F(MainLoop, LoopEndsWhenTheLastWindowCloses) {
  Start({"abc"});
  session.commands.quitEditor = true;
  EXPECT_TRUE(Run());
}

}  // namespace
}  // namespace editor
