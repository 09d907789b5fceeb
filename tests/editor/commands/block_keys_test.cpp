// The block, marker and undo commands reached by their keys, with the
// dispatcher's bookkeeping between them: the Restore-line snapshot after
// moves and after block commands, Undo delete after Ctrl-Y, and a marker
// set and removed by the same keys.
#include <gtest/gtest.h>

#include <string>

#include "session_fixture.h"

namespace editor {
namespace {

using testing::LineAt;
using testing::Numbered;
using testing::Text;
using Strings = std::vector<std::string>;

class BlockKeys : public testing::SessionTest {};

TEST_F(BlockKeys, ElevenDeletesAndElevenUndoDeletes) {
  Start(Numbered(12));
  for (int i = 0; i < 11; ++i) Press("Ctrl-Y");
  HandleAll();
  EXPECT_EQ(Lines(), Strings{"line 12"});
  for (int i = 0; i < 11; ++i) Press("Ctrl-Q Ctrl-U");
  HandleAll();
  Strings back = Numbered(12);
  back.erase(back.begin());  // the first line deleted was let go
  EXPECT_EQ(Lines(), back);
  EXPECT_EQ(W().cursorLine, Line(1));
}

TEST_F(BlockKeys, TheEmptyLastLineIsNotStoredAndOneBlankLineIsFilled) {
  Start({"only", ""});
  Press("Ctrl-Y Ctrl-Y");  // "only", then the empty last line
  HandleAll();
  EXPECT_EQ(Lines(), Strings{""});
  EXPECT_EQ(ed().deletedCount, 1);
  Press("Ctrl-Q U");
  HandleAll();
  EXPECT_EQ(Lines(), Strings{"only"});
  EXPECT_EQ(ed().deletedCount, 0);
}

TEST_F(BlockKeys, RestoreLineUndoesOnlyWhatCameAfterReturningToTheLine) {
  Start({"abc", "def"});
  Place(1, 4);
  Type("X");
  Press("Down Up");
  Type("YZ");
  Press("Ctrl-Q L");
  HandleAll();
  EXPECT_EQ(Lines(), (Strings{"abcX", "def"}));
  EXPECT_EQ(W().cursorColumn, 5);
}

TEST_F(BlockKeys, RestoreLineAfterMarkingKeepsTheBlockBegin) {
  Start({"abcdef", "ghi"});
  Place(1, 3);
  Type("Q");
  Press("Ctrl-K B");
  Type("RS");
  Press("Ctrl-Q L");
  HandleAll();
  EXPECT_EQ(Lines(), (Strings{"abQcdef", "ghi"}));
  EXPECT_EQ(ed().blockBegin, (TextPosition{Line(1), 4}));
}

TEST_F(BlockKeys, MarkCopyMoveAndDeleteByKeys) {
  Start({"one two", "three", "four five"});
  Place(1, 5);
  Press("F7 Down Down Ctrl-Q S Right Right Right Right F8");
  HandleAll();
  EXPECT_EQ(ed().blockEnd, (TextPosition{Line(3), 5}));
  Press("Ctrl-Q Ctrl-C Ctrl-K C");  // copy at the end of the text
  HandleAll();
  EXPECT_EQ(Lines(), (Strings{"one two", "three", "four fivetwo", "three", "four"}));
  EXPECT_EQ(W().cursorLine, Line(3));
  EXPECT_EQ(W().cursorColumn, 10);
  EXPECT_TRUE(W().modified);
  Press("Ctrl-Q Ctrl-R Ctrl-K V");  // the copy moves to the text's start
  HandleAll();
  EXPECT_EQ(Lines(), (Strings{"two", "three", "fourone two", "three", "four five"}));
  Press("Ctrl-K Y");
  HandleAll();
  EXPECT_EQ(Lines(), (Strings{"one two", "three", "four five"}));
  EXPECT_EQ(ed().deletedCount, 3);
  EXPECT_TRUE(ed().blockHidden);
  EXPECT_EQ(ed().memoryReserve, kNormalMemoryReserve);
}

TEST_F(BlockKeys, MarkerTwoSetAndRemovedAndJumpedTo) {
  Start(Numbered(40));
  Place(30, 3, 10);
  Press("Ctrl-K 2 Ctrl-Q Ctrl-R Ctrl-Q 2");
  HandleAll();
  EXPECT_EQ(W().cursorLine, Line(30));
  EXPECT_EQ(W().cursorColumn, 3);
  Press("Ctrl-K 2");
  HandleAll();
  EXPECT_FALSE(ed().markers[2].IsSet());
}

TEST_F(BlockKeys, HiddenMarkersDoNotFollowTypingOnTheirLine) {
  Start({"abcdef"});
  Place(1, 4);
  Press("Ctrl-K 1 Ctrl-K M Home");
  Type("xy");
  HandleAll();
  EXPECT_EQ(ed().markers[1], (TextPosition{Line(1), 4}));
  Press("Ctrl-K M Home");
  Type("z");
  HandleAll();
  EXPECT_EQ(ed().markers[1], (TextPosition{Line(1), 5}));
}

}  // namespace
}  // namespace editor
