// Typing and line breaks on small texts: both modes, the column limits,
// block ends and markers while typing, Enter and Insert line.
#include <gtest/gtest.h>

#include "editor/commands/editing.h"
#include "editor/store/message_numbers.h"
#include "editor/store/window_list.h"
#include "text_fixture.h"

namespace editor {
namespace {

using LineList = std::vector<std::string>;
using testing::Picture;
using testing::Text;

// The fixture drives the editing functions directly on the editor state `ed`, with no main loop or
// key decoding in between, so column, message and cursor effects can be checked right after each
// call.
class Editing : public testing::TextTest {
 protected:
  // Feeds the characters one at a time and drops each result, so a refused character does not stop
  // the rest. Tests that care about refusal call StoreTypedChar themselves.
  void Type(std::string_view s) {
    for (char ch : s) StoreTypedChar(ed, static_cast<std::uint8_t>(ch));
  }
};

TEST_F(Editing, TypingInsertsOrOverwrites) {
  struct Case {
    const char* name;
    bool insert;
    int column;
    const char* typed;
    const char* result;
    int cursor;
  };
  // Column 10 lies past the six characters, so columns 7 to 9 are filled with blanks before X
  // lands. Overwriting from column 6 replaces only f; Y and Z then lengthen the line to eight
  // characters, which leaves the cursor at 9.
  const Case cases[] = {
      {"insert inside", true, 3, "XY", "abXYcdef", 5},
      {"insert at the start", true, 1, "X", "Xabcdef", 2},
      {"insert after the end", true, 10, "X", "abcdef   X", 11},
      {"overwrite inside", false, 3, "XY", "abXYef", 5},
      {"overwrite at the end", false, 6, "XYZ", "abcdeXYZ", 9},
      {"overwrite after the end", false, 9, "X", "abcdef  X", 10},
  };
  for (const Case& c : cases) {
    Open({"abcdef"});
    W().insertMode = c.insert;
    Place(1, c.column);
    Type(c.typed);
    EXPECT_EQ(Lines(), LineList{c.result}) << c.name;
    EXPECT_EQ(W().cursorColumn, c.cursor) << c.name;
    EXPECT_TRUE(W().modified) << c.name;
    // Each case opens its own window, so it is removed here to let the next one start from an
    // unmodified text.
    RemoveWindow(ed, 1);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(Editing, TypingStopsAtTheLastColumns) {
  Open({"abc"});
  for (int column : {132, 133, 140}) {
    for (bool insert : {true, false}) {
      W().insertMode = insert;
      Place(1, column);
      // The picture is taken after Place, so the comparison shows that the refused character
      // changed nothing, not even by padding the short line with blanks.
      const Picture before = Now();
      EXPECT_FALSE(StoreTypedChar(ed, 'x')) << column;
      EXPECT_EQ(Now(), before) << column;
      EXPECT_EQ(W().cursorColumn, column);
    }
  }
  // Column 131 is the last one typed into, in either mode.
  for (bool insert : {true, false}) {
    // The insert pass pads "abc" with blanks up to column 130; the overwrite pass then finds the
    // line already 131 long and replaces its last character.
    W().insertMode = insert;
    Place(1, 131);
    EXPECT_TRUE(StoreTypedChar(ed, 'x'));
    EXPECT_EQ(Line(1)->CharAt(131), 'x');
    EXPECT_EQ(W().cursorColumn, 132);
  }
  // Refusal because of the column is silent, unlike refusal because the line cannot grow, which
  // reports kMessageLineTooLong.
  EXPECT_TRUE(messages.empty());
}

TEST_F(Editing, InsertIntoALineOf131IsTooLongWhenItsBufferMustGrow) {
  // A buffer of exactly 132 positions holding 131 characters: the insert asks
  // for room beyond the largest line.
  ed.exactLineSizes = true;
  Open({std::string(131, 'a')});
  // A buffer keeps one position more than its text, so 132 positions are full with 131 characters.
  // The exact-size flag must be set before this call, or the buffer could come out larger and the
  // insert would fit.
  ASSERT_TRUE(GrowLine(ed, *Line(1), 132));
  ASSERT_EQ(Line(1)->capacity(), 132);
  Place(1, 131);
  const Picture before = Now();
  EXPECT_FALSE(StoreTypedChar(ed, 'x'));
  EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong});
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(W().cursorColumn, 131);
  EXPECT_FALSE(W().modified);
  // Overwriting it still works: the character replaces the last one.
  W().insertMode = false;
  EXPECT_TRUE(StoreTypedChar(ed, 'x'));
  EXPECT_EQ(Text(*Line(1)), std::string(130, 'a') + "x");
}

// Same text and column as the test before, but with the default buffer sizes: the spare room lets
// the insert through, and the old last character moves to column 132.
TEST_F(Editing, InsertIntoALineOf131WithRoomMakesALineOf132) {
  Open({std::string(131, 'a')});
  Place(1, 131);
  EXPECT_TRUE(StoreTypedChar(ed, 'x'));
  EXPECT_EQ(Text(*Line(1)), std::string(130, 'a') + "xa");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Editing, TypingOnLinesLongerThan132StaysInTheBuffer) {
  Open({"x"});
  PutLong(1, std::string(134, 'a'));  // as a join can leave it
  ASSERT_EQ(Line(1)->capacity(), 135);
  Place(1, 10);
  // Inserting would need a buffer above the largest: refused.
  EXPECT_FALSE(StoreTypedChar(ed, 'x'));
  EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong});
  W().insertMode = false;
  EXPECT_TRUE(StoreTypedChar(ed, 'x'));
  EXPECT_EQ(Text(*Line(1)), std::string(9, 'a') + "x" + std::string(124, 'a'));
}

TEST_F(Editing, InsertedCharacterJoinsABlockAtItsBeginButNotAtItsEnd) {
  Open({"abcdefgh"});
  // The end column is exclusive: 3 to 6 marks "cde". X typed at 3 pushes the end to 7, so the
  // block becomes "Xcde"; Y typed at 7 then falls just behind it.
  ed.blockBegin = {Line(1), 3};
  ed.blockEnd = {Line(1), 6};
  ed.blockHidden = false;
  Place(1, 3);
  Type("X");  // at the begin column: inside the block
  EXPECT_EQ(ed.blockBegin.column, 3);
  EXPECT_EQ(ed.blockEnd.column, 7);
  Place(1, 7);
  Type("Y");  // at the end column: outside
  EXPECT_EQ(ed.blockBegin.column, 3);
  EXPECT_EQ(ed.blockEnd.column, 7);
  EXPECT_EQ(Text(*Line(1)), "abXcdeYfgh");
  // Overwriting moves nothing.
  W().insertMode = false;
  Place(1, 1);
  Type("Z");
  EXPECT_EQ(ed.blockBegin.column, 3);
  EXPECT_EQ(ed.blockEnd.column, 7);
}

TEST_F(Editing, InsertedCharacterMovesMarkersFromTheCursorOn) {
  Open({"abcdef"});
  ed.markers[0] = {Line(1), 2};
  ed.markers[1] = {Line(1), 4};
  // The markers are written straight into the editor state, so the flag telling that this line
  // carries one has to be set by hand to agree with them.
  SetLineFlag(*Line(1), LineHasMarker);
  Place(1, 4);
  Type("X");
  EXPECT_EQ(ed.markers[0].column, 2);
  // A marker exactly at the cursor column moves with its character d, from 4 to 5, whereas a block
  // begin at the cursor column stays.
  EXPECT_EQ(ed.markers[1].column, 5);
}

TEST_F(Editing, EnterSplitsInInsertModeAndOnTheLastLine) {
  struct Case {
    const char* name;
    bool insert;
    int line, column;
    LineList result;
    int cursorLine, cursorColumn;
  };
  const Case cases[] = {
      {"insert mode splits", true, 1, 3, {"ab", "cd", "ef"}, 2, 1},
      {"overwrite mode in the middle moves down", false, 1, 2, {"abcd", "ef"}, 2, 1},
      {"overwrite mode on the last line splits", false, 2, 2, {"abcd", "e", "f"}, 3, 1},
  };
  for (const Case& c : cases) {
    Open({"abcd", "ef"});
    W().insertMode = c.insert;
    W().autoIndent = false;
    Place(c.line, c.column, c.line);
    // The view starts scrolled one column to the right, so the check for column 1 below proves
    // that Enter scrolls it back.
    W().firstShownColumn = 2;
    NewLine(ed);
    EXPECT_EQ(Lines(), c.result) << c.name;
    EXPECT_EQ(CursorLineNumber(), c.cursorLine) << c.name;
    EXPECT_EQ(W().cursorRow, c.cursorLine) << c.name;
    EXPECT_EQ(W().cursorColumn, c.cursorColumn) << c.name;
    EXPECT_EQ(W().firstShownColumn, 1) << c.name;
    RemoveWindow(ed, 1);
  }
}

TEST_F(Editing, EnterWithAutoIndentIndentsLikeTheLine) {
  Open({"    abc"});
  Place(1, 8);
  NewLine(ed);
  // The indent exists only as the cursor column at first: the new line stays empty, and the four
  // blanks are stored when a character is typed at column 5.
  EXPECT_EQ(Lines(), (LineList{"    abc", ""}));
  EXPECT_EQ(W().cursorColumn, 5);
  EXPECT_EQ(W().cursorRow, 2);
  Type("d");
  EXPECT_EQ(Lines(), (LineList{"    abc", "    d"}));
}

TEST_F(Editing, InsertLineSplitsAndKeepsTheCursor) {
  Open({"abcd"});
  W().autoIndent = false;
  Place(1, 3);
  // Splits at the cursor as Enter does, but the cursor stays on the upper line, here at column 3,
  // just behind "ab".
  InsertLine(ed);
  EXPECT_EQ(Lines(), (LineList{"ab", "cd"}));
  EXPECT_EQ(W().cursorLine, Line(1));
  EXPECT_EQ(W().cursorColumn, 3);
  EXPECT_EQ(W().cursorRow, 1);
}

TEST_F(Editing, ModeSwitchesFlip) {
  Open({"a"});
  // A fresh window starts with both modes on; the tests above that set neither mode depend on
  // this.
  EXPECT_TRUE(W().insertMode);
  EXPECT_TRUE(W().autoIndent);
  ToggleInsert(ed);
  ToggleIndent(ed);
  EXPECT_FALSE(W().insertMode);
  EXPECT_FALSE(W().autoIndent);
  ToggleInsert(ed);
  EXPECT_TRUE(W().insertMode);
  // The modes belong to the window and not to its text, so switching them must not mark the text
  // as changed.
  EXPECT_FALSE(W().modified);
}

}  // namespace
}  // namespace editor
