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

class CopyBlockCase : public BlockTest, public ::testing::WithParamInterface<testing::Placement> {};

TEST_P(CopyBlockCase, CopiesExactlyTheBlocksCharactersToTheCursor) { ExpectPlacement(GetParam(), CopyBlock); }

const Strings kThree = {"one two", "three", "four five"};

// In the drawings "[" and "]" are the block's ends and "|" the cursor, none of them text. The
// second list has the block around the copy, not the source. A cursor exactly on either end still
// copies; the rows with the cursor strictly inside the block have an empty second list.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyBlockCase,
    ::testing::Values(
        Placement{"LineBefore", {"|A[BC]DE"}, {"[BC]ABCDE"}},
        Placement{"LineOnBegin", {"A[|BC]DE"}, {"A[BC]BCDE"}},
        Placement{"LineOnEnd", {"A[BC]|DE"}, {"ABC[BC]DE"}},
        Placement{"LineAfterText", {"A[BC]DE  |"}, {"ABCDE  [BC]"}},
        Placement{"LineInside", {"A[B|C]DE"}, {}},
        Placement{"OneLineBlockToOtherLine", {"A[BC]DE", "x|y"}, {"ABCDE", "x[BC]y"}},
        Placement{"LinesOnBegin", {"one [|two", "three", "four] five"},
            {"one [two", "three", "four]two", "three", "four five"}},
        Placement{"LinesIntoFirstLineBeforeBlock", {"|one [two", "three", "four] five"},
            {"[two", "three", "four]one two", "three", "four five"}},
        Placement{"LinesOnEnd", {"one [two", "three", "four]| five"},
            {"one two", "three", "four[two", "three", "four] five"}},
        Placement{"LinesAfterTextBelow", {"one [two", "three", "four] five", "end  |"},
            {"one two", "three", "four five", "end  [two", "three", "four]"}},
        Placement{"LinesInside", {"one [two", "|three", "four] five"}, {}},
        Placement{"LinesInsideOnBeginLine", {"one [t|wo", "three", "four] five"}, {}}),
    CaseName());

class CopyBlockTest : public BlockTest {};

TEST_F(CopyBlockTest, IntoTheOtherWindowsText) {
  Open(kThree);
  EditWindow& first = W();
  EditWindow& second = OpenSecond({"xy"});
  // Columns count from 1 and the end column is just past the block, so this is "two", "three",
  // "four" of kThree.
  SetBlock(1, 5, 3, 5);
  Cursor(second, 1, 2);
  CopyBlock(ed);
  // The cursor splits "xy" into "x" and "y"; the block's first line joins the "x" and the "y"
  // joins its last line.
  EXPECT_EQ(TextOf(FirstLineOf(second)), (Strings{"xtwo", "three", "foury"}));
  EXPECT_EQ(TextOf(FirstLineOf(first)), kThree);
  EXPECT_EQ(ed.currentWindow, &second);
  EXPECT_TRUE(second.modified);
  // Copying only reads the source, so its window must not count as modified.
  EXPECT_FALSE(first.modified);
  EXPECT_EQ(ed.blockBegin, (TextPosition{LineAt(second, 1), 2}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{LineAt(second, 3), 5}));
}

TEST_F(CopyBlockTest, MarkersAfterTheCursorStayOnTheirCharacters) {
  Open({"abc", "XYZ", "klm"});
  Mark(0, 2, 3);  // Z
  Mark(1, 2, 1);  // X
  // A block on one line copied into another line, and one over two lines.
  SetBlock(1, 2, 1, 4);
  Cursor(2, 2);
  CopyBlock(ed);
  // "bc" goes in at column 2, so the marker on Z moves from column 3 to 5, while the one on X,
  // left of the cursor, stays.
  EXPECT_EQ(Lines(), (Strings{"abc", "XbcYZ", "klm"}));
  EXPECT_EQ(At(ed.markers[0]), 'Z');
  EXPECT_EQ(At(ed.markers[1]), 'X');
  Mark(2, 3, 3);  // m
  // This block is "bc" and the "X" of the next line, so the character under marker 1 is itself
  // copied; the marker has to stay on the source.
  SetBlock(1, 2, 2, 2);
  Cursor(3, 2);
  CopyBlock(ed);
  EXPECT_EQ(Lines(), (Strings{"abc", "XbcYZ", "kbc", "Xlm"}));
  EXPECT_EQ(Where(ed.markers[0]), std::make_pair(2, 5));
  EXPECT_EQ(Where(ed.markers[1]), std::make_pair(2, 1));
  EXPECT_EQ(Where(ed.markers[2]), std::make_pair(4, 3));
  // m was two columns into its line from the cursor's split at column 2 and lands behind the
  // copied "X", again at column 3. Only its line number changes, from 3 to 4, so the character is
  // checked as well.
  EXPECT_EQ(At(ed.markers[2]), 'm');
}

// Each refusal leaves text, block, markers, windows, the deleted-line store
// and the reserve as they were, after its message.
class CopyBlockRefusal : public BlockTest, public ::testing::WithParamInterface<testing::Refusal> {};

TEST_P(CopyBlockRefusal, ChangesNothing) { ExpectRefusal(GetParam(), CopyBlock); }

const std::string kLong(120, 'L');

// Rows with message 41 fail on length and leave roomForLines at -1; rows with 35 fail on memory.
// The lengths would be 125 + 10 = 135, then 124 columns before the cursor + 10 = 134, then 100 +
// 61 = 161 for the tail, whose first join of 59 + 3 fits. Room for one line is used up by the
// split, so the first copy line is what fails there.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyBlockRefusal,
    ::testing::Values(
        Refusal{.name = "LineGrowsPastTheLimit", .text = {std::string(125, 'a')},
            .blockBegin = {1, 1}, .blockEnd = {1, 11}, .cursor = {1, 1}, .roomForLines = -1, .message = 41},
        Refusal{.name = "FirstJoinTooLong", .text = {"0123456789", kLong},
            .blockBegin = {1, 1}, .blockEnd = {1, 11}, .cursor = {2, 125}, .roomForLines = -1, .message = 41},
        Refusal{.name = "TailJoinTooLong", .text = {"one two", std::string(100, 'e') + "xyz", kLong},
            .blockBegin = {1, 5}, .blockEnd = {2, 101}, .cursor = {3, 60}, .roomForLines = -1, .message = 41},
        Refusal{.name = "NoRoomForTheSplit", .text = {"one two", "three", "four five", "end"},
            .blockBegin = {1, 5}, .blockEnd = {3, 5}, .cursor = {4, 2}, .roomForLines = 0, .message = 35},
        Refusal{.name = "NoRoomForTheFirstCopyLine", .text = {"one two", "three", "four five", "end"},
            .blockBegin = {1, 5}, .blockEnd = {3, 5}, .cursor = {4, 2}, .roomForLines = 1, .message = 35},
        Refusal{.name = "NoRoomToGrowTheCursorLine", .text = {"ab", "XY"},
            .blockBegin = {1, 1}, .blockEnd = {1, 3}, .cursor = {2, 7}, .roomForLines = 0, .message = 35},
        Refusal{.name = "NoRoomToGrowTheBlocksLine", .text = {"abcdef"},
            .blockBegin = {1, 1}, .blockEnd = {1, 4}, .cursor = {1, 1}, .roomForLines = 0, .message = 35}),
    CaseName());

// Unlike the refusals, a copy that runs out after at least one whole line keeps what it has. The
// block is "b2", "m1", "m2", "m3", "e1", and only the first two lines find room.
TEST_F(CopyBlockTest, CopyCutShortByMemoryKeepsTheLinesCopiedJoined) {
  Open({"b1 b2", "m1", "m2", "m3", "e1 e2", "L1L2"});
  SetBlock(1, 4, 5, 3);
  Cursor(6, 3);
  // Room for the split of the cursor line and two copy lines.
  LeaveRoomForSmallLines(3);
  CopyBlock(ed);
  EXPECT_EQ(messages, std::vector<int>{35});
  EXPECT_FALSE(ed.errorFlag);
  // The rest of the cursor line, "L2", joins the last line that was copied, "m1", so no text of
  // the target is lost.
  EXPECT_EQ(Lines(), (Strings{"b1 b2", "m1", "m2", "m3", "e1 e2", "L1b2", "m1L2"}));
  EXPECT_EQ(Where(ed.blockBegin), std::make_pair(6, 3));
  // The block ends after "m1", covering just the part that was copied.
  EXPECT_EQ(Where(ed.blockEnd), std::make_pair(7, 3));
  // Running out midway must still leave the reserve at its normal size.
  EXPECT_EQ(ed.memoryReserve, kNormalMemoryReserve);
  EXPECT_EQ(W().cursorLine, Line(6));
}

}  // namespace
}  // namespace editor
