// Move block: on the block's own line, across lines forward and backward,
// onto the block's first and last line, into the other window's text,
// markers staying on their characters, and every refusal.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "editor/commands/block_editing.h"

namespace editor {
namespace {

using testing::BlockTest;
using testing::CaseName;
using testing::Placement;
using testing::Refusal;
using testing::LineAt;
using testing::TextOf;
using Strings = std::vector<std::string>;

class MoveBlockCase : public BlockTest, public ::testing::WithParamInterface<testing::Placement> {};

// With no text after, ExpectPlacement compares the whole state before and after, so such a case
// must not even set the modified flag.
TEST_P(MoveBlockCase, MovesTheBlockToTheCursor) { ExpectPlacement(GetParam(), MoveBlock); }

// The block from 1,4 up to 3,3 is "XY", "CD" and "EF". Taking it out joins "ab " and " gh", which
// is why the results show two blanks in "ab  gh".
const Strings kFive = {"ab XY", "CD", "EF gh", "ij", "kl"};

// The new place is counted after the block is gone. Moving BC of ABCDE to column 5 first closes a
// gap of two, so it lands at column 3 and gives ADBCE; a move backward needs no such shift. On the
// end line, a cursor at 3,5 has " g" between the block and itself; that goes up behind "ab ", so
// the block begins at 1,6. Unlike a copy, a move onto the block's own begin or end does nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveBlockCase,
    ::testing::Values(
        Placement{"LineForward", {"ABCDE"}, 1, 2, 1, 4, 1, 5, {"ADBCE"}, 1, 3, 1, 5},
        Placement{"LineBackward", {"ABCDE"}, 1, 4, 1, 6, 1, 2, {"ADEBC"}, 1, 2, 1, 4},
        Placement{"LineToStart", {"ABCDE"}, 1, 3, 1, 5, 1, 1, {"CDABE"}, 1, 1, 1, 3},
        Placement{"LinePastText", {"ABCDE"}, 1, 1, 1, 3, 1, 8, {"CDE  AB"}, 1, 6, 1, 8},
        Placement{"LineOnBegin", {"ABCDE"}, 1, 2, 1, 4, 1, 2, {}, 0, 0, 0, 0},
        Placement{"LineOnEnd", {"ABCDE"}, 1, 2, 1, 4, 1, 4, {}, 0, 0, 0, 0},
        Placement{"OneLineBlockDown", {"ABCDE", "xy"}, 1, 2, 1, 4, 2, 2, {"ADE", "xBCy"}, 2, 2, 2, 4},
        Placement{"OneLineBlockUp", {"xy", "ABCDE"}, 2, 2, 2, 4, 1, 3, {"xyBC", "ADE"}, 1, 3, 1, 5},
        Placement{"LinesForward", kFive, 1, 4, 3, 3, 5, 2, {"ab  gh", "ij", "kXY", "CD", "EFl"}, 3, 2, 5, 3},
        Placement{"LinesForwardPastText", kFive, 1, 4, 3, 3, 4, 3, {"ab  gh", "ijXY", "CD", "EF", "kl"}, 2, 3, 4, 3},
        Placement{"LinesBackwardOnBeginLine", kFive, 1, 4, 3, 3, 1, 2, {"aXY", "CD", "EFb  gh", "ij", "kl"}, 1, 2, 3, 3},
        Placement{"LinesForwardOnEndLine", kFive, 1, 4, 3, 3, 3, 5, {"ab  gXY", "CD", "EFh", "ij", "kl"}, 1, 6, 3, 3},
        Placement{"LinesBackward", {"zz", "ab XY", "CD", "EF gh"}, 2, 4, 4, 3, 1, 2, {"zXY", "CD", "EFz", "ab  gh"}, 1,
                 2, 3, 3},
        Placement{"LinesOnBegin", kFive, 1, 4, 3, 3, 1, 4, {}, 0, 0, 0, 0},
        Placement{"LinesOnEnd", kFive, 1, 4, 3, 3, 3, 3, {}, 0, 0, 0, 0},
        Placement{"LinesInside", kFive, 1, 4, 3, 3, 2, 5, {}, 0, 0, 0, 0}),
    CaseName());

class MoveBlockTest : public BlockTest {};

TEST_F(MoveBlockTest, IntoTheOtherWindowsTextParksTheWindowsInTheBlock) {
  Open(kFive);
  EditWindow& first = W();
  EditWindow& second = OpenSecond({"12", "34"});
  // Mark and SetBlock act on the current window, so both come before the cursor is put into the
  // second one.
  Mark(0, 2, 2);  // D, inside the block
  SetBlock(1, 4, 3, 3);
  // This call makes the first window current again, so the second window's cursor has to be set
  // last for the move to go there.
  Cursor(first, 2, 1);
  Cursor(second, 1, 2);
  MoveBlock(ed);
  EXPECT_EQ(TextOf(FirstLineOf(first)), (Strings{"ab  gh", "ij", "kl"}));
  EXPECT_EQ(TextOf(FirstLineOf(second)), (Strings{"1XY", "CD", "EF2", "34"}));
  // The first text loses lines and the second gains them, so both windows count as modified,
  // unlike after a copy.
  EXPECT_TRUE(first.modified);
  EXPECT_TRUE(second.modified);
  EXPECT_EQ(ed.currentWindow, &second);
  // The first window's cursor stood in the block: it waits at the begin.
  EXPECT_EQ(first.cursorLine, LineAt(first, 1));
  // Column 4 is where the gap closed, between "ab " and " gh".
  EXPECT_EQ(first.cursorColumn, 4);
  EXPECT_EQ(ed.blockBegin, (TextPosition{LineAt(second, 1), 2}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{LineAt(second, 3), 3}));
  EXPECT_EQ(At(ed.markers[0]), 'D');
  EXPECT_EQ(ed.markers[0].line, LineAt(second, 2));
}

// Sixty lines move with room for three small ones, which works only if the whole lines between the
// ends are relinked and not copied. The three new lines come from splitting at the block's begin,
// at its end and at the cursor.
TEST_F(MoveBlockTest, ALongBlockNeedsMemoryOnlyForTheThreeSplits) {
  std::vector<std::string> text(60, "middle");
  text.front() = "ab XY";
  text.back() = "EF gh";
  text.push_back("kl");
  Open(text);
  SetBlock(1, 4, 60, 3);
  Cursor(61, 2);
  // The room is set last, because opening the text needs memory of its own.
  LeaveRoomForSmallLines(3);
  MoveBlock(ed);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Lines().front(), "ab  gh");
  EXPECT_EQ(Lines()[1], "kXY");
  EXPECT_EQ(Lines().back(), "EFl");
  // Taking the block out leaves two lines, and putting it in at the cursor adds 59, so the count
  // is 61 as before.
  EXPECT_EQ(Lines().size(), 61u);
}

// A refusal leaves text, block, markers, windows and the reserve as they
// were: for a join too long, and for no room at the first, second or
// third split.
class MoveBlockRefusal : public BlockTest, public ::testing::WithParamInterface<testing::Refusal> {};

// A refusal at the second or third split must also leave the lines and the bytes in use as they
// were, since both are part of the picture compared.
TEST_P(MoveBlockRefusal, ChangesNothing) { ExpectRefusal(GetParam(), MoveBlock); }

// Room for 0, 1 or 2 lines stops the move at the first, second or third split; a cursor on the
// block's end line needs all three as well. JoinTooLong fails at the cursor, where 79 characters
// meet 62. RestTooLong fails where the block was taken out: the 81 characters before it would join
// the 89 after it, though the line at the cursor is short.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveBlockRefusal,
    ::testing::Values(Refusal{"NoRoomForTheFirstSplit", kFive, 1, 4, 3, 3, 5, 2, 0, 35},
                      Refusal{"NoRoomForTheSecondSplit", kFive, 1, 4, 3, 3, 5, 2, 1, 35},
                      Refusal{"NoRoomForTheThirdSplit", kFive, 1, 4, 3, 3, 5, 2, 2, 35},
                      Refusal{"NoRoomOnTheEndLine", kFive, 1, 4, 3, 3, 3, 5, 2, 35},
                      Refusal{"NoRoomToGrowTheLine", {"ABC"}, 1, 1, 1, 3, 1, 60, 0, 35},
                      Refusal{"JoinTooLong", {"XY" + std::string(60, 'x'), "CD", std::string(90, 'e')}, 1, 1, 2, 2, 3,
                                  80, -1, 41},
                      Refusal{"RestTooLong", {std::string(80, 'a') + " XY", "CD", "E" + std::string(89, 'f'), "zz"},
                                  1, 82, 3, 2, 4, 1, -1, 41}),
    CaseName());

}  // namespace
}  // namespace editor
