// Copy block: on the block's own line, across lines, into the other
// window's text, a copy cut short by memory, and every refusal.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "editor/commands/block_editing.h"
#include "editor/store/block_markers.h"
#include "editor/store/line_memory.h"

namespace editor {
namespace {

using testing::BlockTest;
using testing::CaseName;
using testing::Placement;
using testing::Refusal;
using testing::LineAt;
using testing::TextOf;
using Strings = std::vector<std::string>;

// Each Placement in the table below runs as its own test on a new fixture, so no text, block or
// marker carries over from one case to the next.
class CopyBlockCase : public BlockTest, public ::testing::WithParamInterface<testing::Placement> {};

// ExpectPlacement marks column 2 of each of the first lines before the copy, so a case also fails
// when a marker slides off its character as text is pushed right or down.
TEST_P(CopyBlockCase, CopiesExactlyTheBlocksCharactersToTheCursor) { ExpectPlacement(GetParam(), CopyBlock); }

// The cases on these lines use the block from 1,5 up to 3,5. The end column is exclusive, so the
// block is "two", "three" and "four", without the blank after "four".
const Strings kThree = {"one two", "three", "four five"};

// The block follows the copy: BC put at column 1 gives BCABCDE with the block at columns 1 to 3. A
// cursor on the block's begin or end still copies; only one strictly between them does nothing.
// Past the text the gap is filled with blanks: at column 8 of ABCDE, columns 6 and 7 become blank
// and BC starts at 8. Over several lines the cursor line is split, its head taking the block's
// first piece and its tail following the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyBlockCase,
    ::testing::Values(
        Placement{"LineBefore", {"ABCDE"}, 1, 2, 1, 4, 1, 1, {"BCABCDE"}, 1, 1, 1, 3},
        Placement{"LineOnBegin", {"ABCDE"}, 1, 2, 1, 4, 1, 2, {"ABCBCDE"}, 1, 2, 1, 4},
        Placement{"LineOnEnd", {"ABCDE"}, 1, 2, 1, 4, 1, 4, {"ABCBCDE"}, 1, 4, 1, 6},
        Placement{"LineAfterText", {"ABCDE"}, 1, 2, 1, 4, 1, 8, {"ABCDE  BC"}, 1, 8, 1, 10},
        Placement{"LineInside", {"ABCDE"}, 1, 2, 1, 4, 1, 3, {}, 0, 0, 0, 0},
        Placement{"OneLineBlockToOtherLine", {"ABCDE", "xy"}, 1, 2, 1, 4, 2, 2, {"ABCDE", "xBCy"}, 2, 2, 2, 4},
        Placement{"LinesOnBegin", kThree, 1, 5, 3, 5, 1, 5,
                 {"one two", "three", "fourtwo", "three", "four five"}, 1, 5, 3, 5},
        Placement{"LinesIntoFirstLineBeforeBlock", kThree, 1, 5, 3, 5, 1, 1,
                 {"two", "three", "fourone two", "three", "four five"}, 1, 1, 3, 5},
        Placement{"LinesOnEnd", kThree, 1, 5, 3, 5, 3, 5,
                 {"one two", "three", "fourtwo", "three", "four five"}, 3, 5, 5, 5},
        Placement{"LinesAfterTextBelow", {"one two", "three", "four five", "end"}, 1, 5, 3, 5, 4, 6,
                 {"one two", "three", "four five", "end  two", "three", "four"}, 4, 6, 6, 5},
        Placement{"LinesInside", kThree, 1, 5, 3, 5, 2, 1, {}, 0, 0, 0, 0},
        Placement{"LinesInsideOnBeginLine", kThree, 1, 5, 3, 5, 1, 6, {}, 0, 0, 0, 0}),
    CaseName());

class CopyBlockTest : public BlockTest {};

TEST_F(CopyBlockTest, IntoTheOtherWindowsText) {
  Open(kThree);
  EditWindow& first = W();
  EditWindow& second = OpenSecond({"xy"});
  // SetBlock works on the current window's text, so it must run before Cursor makes the second
  // window current.
  SetBlock(1, 5, 3, 5);
  Cursor(second, 1, 2);
  CopyBlock(ed);
  // "xy" is split at column 2: "x" takes "two", and "four" takes "y".
  EXPECT_EQ(TextOf(FirstLineOf(second)), (Strings{"xtwo", "three", "foury"}));
  EXPECT_EQ(TextOf(FirstLineOf(first)), kThree);
  EXPECT_EQ(ed.currentWindow, &second);
  EXPECT_TRUE(second.modified);
  // A copy only reads the block's own text, so only the window that receives it counts as
  // modified.
  EXPECT_FALSE(first.modified);
  EXPECT_EQ(ed.blockBegin, (TextPosition{LineAt(second, 1), 2}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{LineAt(second, 3), 5}));
}

TEST_F(CopyBlockTest, MarkersAfterTheCursorStayOnTheirCharacters) {
  Open({"abc", "XYZ", "klm"});
  // Z stands behind the later cursor column 2 and X before it, so the first copy must shift one
  // marker and leave the other.
  Mark(0, 2, 3);  // Z
  Mark(1, 2, 1);  // X
  // A block on one line copied into another line, and one over two lines.
  SetBlock(1, 2, 1, 4);
  Cursor(2, 2);
  CopyBlock(ed);
  EXPECT_EQ(Lines(), (Strings{"abc", "XbcYZ", "klm"}));
  EXPECT_EQ(At(ed.markers[0]), 'Z');
  EXPECT_EQ(At(ed.markers[1]), 'X');
  // The first copy left the block on the copied text, so the block is set anew: "bc" and the "X"
  // starting the next line.
  Mark(2, 3, 3);  // m
  SetBlock(1, 2, 2, 2);
  Cursor(3, 2);
  CopyBlock(ed);
  EXPECT_EQ(Lines(), (Strings{"abc", "XbcYZ", "kbc", "Xlm"}));
  EXPECT_EQ(Where(ed.markers[0]), std::make_pair(2, 5));
  EXPECT_EQ(Where(ed.markers[1]), std::make_pair(2, 1));
  EXPECT_EQ(Where(ed.markers[2]), std::make_pair(4, 3));
  EXPECT_EQ(At(ed.markers[2]), 'm');
}

// Each refusal leaves text, block, markers, windows, the deleted-line store
// and the reserve as they were, after its message.
class CopyBlockRefusal : public BlockTest, public ::testing::WithParamInterface<testing::Refusal> {};

// The picture compared is taken after memory has been narrowed and includes the bytes in use, so a
// refused copy may not keep even one line it allocated.
TEST_P(CopyBlockRefusal, ChangesNothing) { ExpectRefusal(GetParam(), CopyBlock); }

const std::string kLong(120, 'L');

// Message 41 stands for a line grown too long, 35 for lack of memory. In TailJoinTooLong the first
// join is only 59 + 3 characters, but the 100 of the block's last piece meet a tail of 61. In
// NoRoomToGrowTheCursorLine, "XY" padded to column 7 plus "ab" makes 8 characters, one more than a
// small line holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyBlockRefusal,
    ::testing::Values(
        Refusal{"LineGrowsPastTheLimit", {std::string(125, 'a')}, 1, 1, 1, 11, 1, 1, -1, 41},
        Refusal{"FirstJoinTooLong", {"0123456789", kLong}, 1, 1, 1, 11, 2, 125, -1, 41},
        Refusal{"TailJoinTooLong", {"one two", std::string(100, 'e') + "xyz", kLong}, 1, 5, 2, 101, 3, 60, -1,
                    41},
        Refusal{"NoRoomForTheSplit", {"one two", "three", "four five", "end"}, 1, 5, 3, 5, 4, 2, 0, 35},
        Refusal{"NoRoomForTheFirstCopyLine", {"one two", "three", "four five", "end"}, 1, 5, 3, 5, 4, 2, 1, 35},
        Refusal{"NoRoomToGrowTheCursorLine", {"ab", "XY"}, 1, 1, 1, 3, 2, 7, 0, 35},
        Refusal{"NoRoomToGrowTheBlocksLine", {"abcdef"}, 1, 1, 1, 4, 1, 1, 0, 35}),
    CaseName());

TEST_F(CopyBlockTest, CopyCutShortByMemoryKeepsTheLinesCopiedJoined) {
  Open({"b1 b2", "m1", "m2", "m3", "e1 e2", "L1L2"});
  SetBlock(1, 4, 5, 3);
  Cursor(6, 3);
  // Room for the split of the cursor line and two copy lines.
  LeaveRoomForSmallLines(3);
  CopyBlock(ed);
  EXPECT_EQ(messages, std::vector<int>{35});
  EXPECT_FALSE(ed.errorFlag);
  // Only "b2" and "m1" found room. The tail "L2" is joined to the last line copied, so no part of
  // the cursor line is lost, and the block ends after "m1".
  EXPECT_EQ(Lines(), (Strings{"b1 b2", "m1", "m2", "m3", "e1 e2", "L1b2", "m1L2"}));
  EXPECT_EQ(Where(ed.blockBegin), std::make_pair(6, 3));
  EXPECT_EQ(Where(ed.blockEnd), std::make_pair(7, 3));
  EXPECT_EQ(ed.memoryReserve, kNormalMemoryReserve);
  EXPECT_EQ(W().cursorLine, Line(6));
}

}  // namespace
}  // namespace editor
