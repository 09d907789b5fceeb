// The deletes on small texts: characters, words, line ends and whole lines,
// with the block ends, markers and windows that must follow, and lines
// longer than the typing limit.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "editor/commands/deletes.h"
#include "editor/store/message_numbers.h"
#include "editor/store/window_list.h"
#include "text_fixture.h"

namespace editor {
namespace {

using LineList = std::vector<std::string>;
using testing::Picture;
using testing::Text;

// The tests open a window on a few lines, place the cursor, call a delete directly on the editor
// state and read back text, cursor, block and markers. No dispatcher runs in between, so block
// ends, markers and line flags are written into the state by hand. Tests with a case table remove
// the window at the end of each turn, so that the next Open starts without it.
class Deletes : public testing::TextTest {};

TEST_F(Deletes, CharacterDeletes) {
  struct Case {
    const char* name;
    void (*command)(EditorState&);
    LineList lines;
    int line, column;
    LineList result;
    int cursorLine, cursorColumn;
  };
  const Case cases[] = {
      {"Del inside", DeleteChar, {"abcd"}, 1, 2, {"acd"}, 1, 2},
      {"Del after the text", DeleteChar, {"abcd"}, 1, 6, {"abcd"}, 1, 6},
      {"Del past the buffer does nothing", DeleteChar, {"abcd"}, 1, 40, {"abcd"}, 1, 40},
      {"Backspace inside", DeleteLeftChar, {"abcd"}, 1, 3, {"acd"}, 1, 2},
      {"Backspace at column 1 joins", DeleteLeftChar, {"abc", "def"}, 2, 1, {"abcdef"}, 1, 4},
      {"Backspace joins onto an empty line", DeleteLeftChar, {"", "def"}, 2, 1, {"def"}, 1, 1},
      {"Backspace at column 1 of the first line", DeleteLeftChar, {"abc", "def"}, 1, 1, {"abc", "def"}, 1, 1},
  };
  for (const Case& c : cases) {
    Open(c.lines);
    Place(c.line, c.column, c.line);
    c.command(ed);
    EXPECT_EQ(Lines(), c.result) << c.name;
    EXPECT_EQ(CursorLineNumber(), c.cursorLine) << c.name;
    EXPECT_EQ(W().cursorRow, c.cursorLine) << c.name;
    EXPECT_EQ(W().cursorColumn, c.cursorColumn) << c.name;
    RemoveWindow(ed, 1);
  }
}

TEST_F(Deletes, DeleteCharPullsBlockEndsAndMarkersAfterIt) {
  Open({"abcdefgh"});
  ed.blockBegin = {Line(1), 2};
  // The end is the first column after the block, so 2 to 6 covers the four characters "bcde".
  ed.blockEnd = {Line(1), 6};
  ed.blockHidden = false;
  ed.markers[0] = {Line(1), 3};
  ed.markers[1] = {Line(1), 7};
  // The markers are written straight into the state, so the flag on their line has to be set by
  // hand as well.
  SetLineFlag(*Line(1), LineHasMarker);
  Place(1, 3);
  // Column 3 goes, and positions behind it move left by one: the block end from 6 to 5, the second
  // marker from 7 to 6. The begin at column 2 lies before the cut and stays.
  DeleteChar(ed);
  EXPECT_EQ(ed.blockBegin.column, 2);
  EXPECT_EQ(ed.blockEnd.column, 5);
  EXPECT_EQ(ed.markers[0].column, 3);  // on the deleted character: stays
  EXPECT_EQ(ed.markers[1].column, 6);
  // Emptying the block forgets it.
  Place(1, 2);
  // The block now covers columns 2 to 4, three characters. Each delete at column 2 pulls the end
  // one to the left, 5 to 4 to 3 to 2, and when it meets the begin both ends are cleared.
  for (int i = 0; i < 3; ++i) DeleteChar(ed);
  EXPECT_EQ(ed.blockBegin.line, nullptr);
  EXPECT_EQ(ed.blockEnd.line, nullptr);
}

TEST_F(Deletes, DeleteWord) {
  struct Case {
    const char* name;
    LineList lines;
    int column;
    // With more than one call only the last return value is compared. For "foo, bar" the first
    // call leaves ", bar" and the second leaves "bar".
    int times;
    LineList result;
    bool joined;  // the Restore-line snapshot is due
    bool modified = true;
  };
  const Case cases[] = {
      {"a word", {"foo, bar"}, 1, 1, {", bar"}, false},
      {"then the comma and the blank", {"foo, bar"}, 1, 2, {"bar"}, false},
      {"from inside a word", {"foo bar"}, 2, 1, {"fbar"}, false},
      {"blanks up to the next word", {"a    b"}, 2, 1, {"ab"}, false},
      {"the last word", {"foo bar"}, 5, 1, {"foo"}, false},
      {"a run of punctuation", {"a+-*b"}, 2, 1, {"ab"}, false},
      {"after the text joins the next line", {"ab", "cd"}, 4, 1, {"ab cd"}, true},
      {"on the last line after the text changes nothing", {"ab"}, 4, 1, {"ab"}, true, false},
  };
  for (const Case& c : cases) {
    Open(c.lines);
    Place(1, c.column);
    bool joined = false;
    for (int i = 0; i < c.times; ++i) joined = DeleteWord(ed);
    EXPECT_EQ(Lines(), c.result) << c.name;
    // The cursor keeps its column even on a join. With "ab" and the cursor in column 4, column 3
    // is filled with a blank and "cd" lands at the cursor, which gives "ab cd".
    EXPECT_EQ(W().cursorColumn, c.column) << c.name;
    // True does not prove that lines were joined: on the last line with the cursor after the text
    // there is nothing to join, yet the result is true while Modified stays false.
    EXPECT_EQ(joined, c.joined) << c.name;
    EXPECT_EQ(W().modified, c.modified) << c.name;
    RemoveWindow(ed, 1);
  }
}

// A join that would pass the line limit is refused with "Line too long"
// and changes nothing: text, cursor, scroll and Modified stay.
TEST_F(Deletes, ARefusedJoinChangesNothing) {
  struct Case {
    const char* name;
    // DeleteLeftChar is wrapped to fit this bool signature, which DeleteWord has by itself. The
    // return value is not looked at here.
    bool (*command)(EditorState&);
    int line, column;
  };
  const Case cases[] = {
      {"Backspace at column 1", [](EditorState& e) { DeleteLeftChar(e); return true; }, 2, 1},
      {"Ctrl-T after the text", DeleteWord, 1, 81},
  };
  const LineList lines{std::string(80, 'a'), std::string(60, 'b')};
  for (const Case& c : cases) {
    Open(lines);
    Place(c.line, c.column, 1);
    // Cleared here so that the check at the end sees only what the command itself did.
    W().modified = false;
    messages.clear();
    c.command(ed);
    EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong}) << c.name;
    EXPECT_EQ(Lines(), lines) << c.name;
    EXPECT_EQ(CursorLineNumber(), c.line) << c.name;
    EXPECT_EQ(W().cursorColumn, c.column) << c.name;
    EXPECT_EQ(W().cursorRow, 1) << c.name;
    EXPECT_EQ(TopLineNumber(), c.line) << c.name;
    EXPECT_FALSE(W().modified) << c.name;
    RemoveWindow(ed, 1);
  }
  // Within the limit the join is made.
  Open({std::string(80, 'a'), std::string(51, 'b')});
  // This join makes 80 + 51 = 131 characters and is accepted, while the 80 + 60 = 140 of the cases
  // above are refused.
  Place(2, 1, 2);
  DeleteLeftChar(ed);
  EXPECT_EQ(Lines(), (LineList{std::string(80, 'a') + std::string(51, 'b')}));
  EXPECT_TRUE(W().modified);
}

TEST_F(Deletes, DeletesOnALineOf134StayInItsBuffer) {
  Open({"x", "tail"});
  std::string text(134, 'a');
  // Index 132 is column 133, so the delete there must take exactly this character and leave 133
  // times "a".
  text[132] = 'y';
  PutLong(1, text);
  Place(1, 133);
  DeleteChar(ed);
  EXPECT_EQ(Text(*Line(1)), std::string(133, 'a'));
  Place(1, 134);
  DeleteChar(ed);  // after the text, inside the buffer
  Place(1, 136);
  DeleteChar(ed);  // past the buffer
  DeleteWord(ed);  // after the text: joins, which would be too long
  // The messages are not cleared between the deletes, so this also shows that the three DeleteChar
  // calls gave none. The refused join would have put "tail" at column 136, making 139 characters.
  EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong});
  EXPECT_EQ(Lines(), (LineList{std::string(133, 'a'), "tail"}));
  Place(1, 120);
  // The rest of the word, columns 120 to 133, goes in one call and leaves 119 characters.
  DeleteWord(ed);
  EXPECT_EQ(Text(*Line(1)), std::string(119, 'a'));
  PutLong(1, std::string(134, 'b'));
  Place(1, 133);
  DeleteToLineEnd(ed);
  EXPECT_EQ(Text(*Line(1)), std::string(132, 'b'));
}

TEST_F(Deletes, DeleteToLineEndMovesBlockAndMarkers) {
  Open({"abcdefgh", "next"});
  ed.blockBegin = {Line(1), 6};
  ed.blockEnd = {Line(2), 3};
  ed.blockHidden = false;
  // Set by hand because the block ends were, so that the check below can see the flag being
  // cleared.
  SetLineFlag(*Line(1), LineInBlock);
  ed.markers[2] = {Line(1), 7};
  ed.markers[3] = {Line(1), 2};
  SetLineFlag(*Line(1), LineHasMarker);
  Place(1, 4);
  DeleteToLineEnd(ed);
  EXPECT_EQ(Lines(), (LineList{"abc", "next"}));
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(2), 1}));
  EXPECT_FALSE(TestLineFlag(*Line(1), LineInBlock));
  // A marker in the part cut off, here at column 7, moves to the cut at column 4. One before the
  // cut stays.
  EXPECT_EQ(ed.markers[2].column, 4);
  EXPECT_EQ(ed.markers[3].column, 2);
  EXPECT_EQ(W().cursorColumn, 4);
}

// The cut is at column 4. A block from 5 to 7 vanishes with the text, one from 2 to 7 is shortened
// to end at 4, and one from 1 to 3 is untouched.
TEST_F(Deletes, DeleteToLineEndCutsABlockOnTheLine) {
  struct Case {
    const char* name;
    LineList lines;
    Column begin, end;  // both on line 1; end 0 = on line 2 column 2
    bool kept;
    // Compared only when the block is kept.
    Column endAfter;
  };
  const Case cases[] = {
      {"begin and end after the cursor", {"abcdefgh", "x"}, 5, 7, false, 0},
      {"begin after the cursor on the last line", {"abcdefgh"}, 5, 0, false, 0},
      {"end after the cursor", {"abcdefgh", "x"}, 2, 7, true, 4},
      {"both before the cursor", {"abcdefgh", "x"}, 1, 3, true, 3},
  };
  for (const Case& c : cases) {
    Open(c.lines);
    ed.blockBegin = {Line(1), c.begin};
    ed.blockEnd = c.end != 0 ? TextPosition{Line(1), c.end} : TextPosition{Line(1), 8};
    ed.blockHidden = false;
    Place(1, 4);
    DeleteToLineEnd(ed);
    EXPECT_EQ(ed.blockBegin.IsSet(), c.kept) << c.name;
    EXPECT_EQ(ed.blockEnd.IsSet(), c.kept) << c.name;
    if (c.kept) {
      EXPECT_EQ(ed.blockEnd.column, c.endAfter) << c.name;
    }
    RemoveWindow(ed, 1);
  }
}

// The line below takes the place of the deleted one, on top of the window too if that was its
// place. The last line has none below, so an empty line remains there and the text of the fourth
// case still has four lines.
TEST_F(Deletes, DeleteLineMovesCursorTopAndBlock) {
  struct Case {
    const char* name;
    int line;
    int row;
    LineList result;
    int cursorLine, top;
    bool stored;  // the line went to the deleted-line store
  };
  const Case cases[] = {
      {"a middle line", 2, 2, {"one", "three", ""}, 2, 1, true},
      {"the first line on top", 1, 1, {"two", "three", ""}, 1, 1, true},
      {"a middle line on top", 2, 1, {"one", "three", ""}, 2, 2, true},
      {"the empty last line is freed", 4, 4, {"one", "two", "three", ""}, 4, 1, false},
  };
  for (const Case& c : cases) {
    Open({"one", "two", "three", ""});
    Place(c.line, 3, c.row);
    // The check uses the difference, so that lines stored by earlier cases do not count.
    const int storedBefore = ed.deletedCount;
    DeleteLine(ed);
    EXPECT_EQ(Lines(), c.result) << c.name;
    EXPECT_EQ(CursorLineNumber(), c.cursorLine) << c.name;
    EXPECT_EQ(TopLineNumber(), c.top) << c.name;
    EXPECT_EQ(W().cursorColumn, 1) << c.name;
    EXPECT_EQ(W().cursorRow, c.cursorLine - c.top + 1) << c.name;
    EXPECT_EQ(ed.deletedCount - storedBefore, c.stored ? 1 : 0) << c.name;
    EXPECT_TRUE(W().modified) << c.name;
    RemoveWindow(ed, 1);
  }
}

TEST_F(Deletes, DeleteLineOnTheOnlyLineLeavesOneEmptyLine) {
  Open({"only"});
  Place(1, 3);
  DeleteLine(ed);
  EXPECT_EQ(Lines(), LineList{""});
  // Top and cursor must both point to the one line that is left, and that line must have no
  // neighbours.
  EXPECT_EQ(W().topLine, W().cursorLine);
  EXPECT_EQ(W().cursorLine->prev, nullptr);
  EXPECT_EQ(W().cursorLine->next, nullptr);
  EXPECT_EQ(ed.deletedCount, 1);
  EXPECT_EQ(Text(*ed.deletedNewest), "only");
  // The empty line that is left does not enter the store.
  DeleteLine(ed);
  EXPECT_EQ(Lines(), LineList{""});
  EXPECT_EQ(ed.deletedCount, 1);
}

// Deleting the last line can fail for memory, and the failure must leave the text as it was, with
// the cursor on the same line.
TEST_F(Deletes, DeleteLineOnTheLastLineFailingForMemoryDeletesNothing) {
  Open({"one", "two"});
  Place(2, 1, 2);
  // Taken before the memory is used up, as the state that must come back unchanged.
  const Picture before = Now();
  const auto taken = Exhaust();
  DeleteLine(ed);
  Release(taken);
  EXPECT_EQ(messages, std::vector<int>{kMessageInsufficientMemory});
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(W().cursorLine, Line(2));
}

TEST_F(Deletes, DeleteLineMovesBlockEndsOffTheLine) {
  // The text with its block drawn, before and after line `deleted` goes.
  struct Case {
    const char* name;
    LineList before;
    int deleted;
    LineList after;
  };
  const Case cases[] = {
      {"begins and ends there", {"one", "[tw]o", "six"}, 2, {"one", "six"}},
      {"begins there", {"one", "t[wo", "si]x"}, 2, {"one", "[si]x"}},
      {"ends there", {"o[ne", "tw]o", "six"}, 2, {"o[ne", "]six"}},
      // The last line is blanked, not taken out.
      {"ends on the deleted last line", {"o[ne", "two", "si]x"}, 3, {"o[ne", "two]", ""}},
  };
  for (const Case& c : cases) {
    const testing::DrawnText before = testing::ReadDrawnText(c.before);
    const testing::DrawnText after = testing::ReadDrawnText(c.after);
    Open(before.text);
    ed.blockBegin = {Line(before.begin.first), static_cast<Column>(before.begin.second)};
    ed.blockEnd = {Line(before.end.first), static_cast<Column>(before.end.second)};
    ed.blockHidden = false;
    Place(c.deleted, 1, c.deleted);
    DeleteLine(ed);
    EXPECT_EQ(Lines(), after.text) << c.name;
    // (line number, column); (0, 0): the end is no longer set.
    auto where = [](const TextPosition& p) {
      return p.line != nullptr ? std::pair<int, int>{LineNumberOf(*p.line), p.column} : std::pair<int, int>{0, 0};
    };
    // An end on the deleted line goes to column 1 of the line that follows. On the last line it
    // goes behind the text of the line before, here column 4 after "two". A block wholly on the
    // line is forgotten.
    EXPECT_EQ(where(ed.blockBegin), after.begin) << c.name;
    EXPECT_EQ(where(ed.blockEnd), after.end) << c.name;
    RemoveWindow(ed, 1);
  }
}

TEST_F(Deletes, DeleteLineMovesAnotherWindowOffTheLine) {
  EditWindow& upper = Open({"one", "two", "three", "four"}, 2, 12);
  SplitWindow(ed, 1);
  EditWindow& lower = *upper.next;
  // The lower window shows the same text, its top and cursor on line 2.
  FreeText(ed, lower);
  // The window's own text has to be freed before this, since its id is overwritten here. From now
  // on both windows show one text.
  lower.textId = upper.textId;
  // Top and cursor still refer to the freed text until they are set to a line of the shared one.
  lower.topLine = lower.cursorLine = Line(2);
  lower.cursorRow = 1;
  Place(2, 1, 2);
  DeleteLine(ed);
  EXPECT_EQ(Lines(), (LineList{"one", "three", "four"}));
  // It goes to the line before, and no window is left on the deleted line.
  EXPECT_EQ(lower.topLine, Line(1));
  EXPECT_EQ(lower.cursorLine, Line(1));
  EXPECT_EQ(lower.cursorRow, 1);
  EXPECT_EQ(upper.cursorLine, Line(2));
}

}  // namespace
}  // namespace editor
