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

// Drives MoveBlock through drawn pictures and hand-built states. Placement cases go to
// ExpectPlacement, which compares text, block, cursor and markers with the drawing; refusal cases
// go to ExpectRefusal, which compares a snapshot taken before the command with one taken after.
// The remaining tests set up by hand what a drawing cannot express: a second window, and memory
// for only a few lines.
class MoveBlockCase : public BlockTest, public ::testing::WithParamInterface<testing::Placement> {};

TEST_P(MoveBlockCase, MovesTheBlockToTheCursor) { ExpectPlacement(GetParam(), MoveBlock); }

// With the block from (1, 4) to (3, 3), the pieces cut are "XY", "CD" and "EF"; the rests "ab "
// and " gh" join as "ab  gh", with two blanks.
const Strings kFive = {"ab XY", "CD", "EF gh", "ij", "kl"};

// In LineForward the block covers columns 2 and 3 and the cursor is at 5; cutting two characters
// before it shifts the target to 3, giving "AD[BC]E". An empty third field means the whole
// snapshot must stay equal and no message come, as when the cursor is at either end of the block
// or inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveBlockCase,
    ::testing::Values(
        Placement{"LineForward", {"A[BC]D|E"}, {"AD[BC]E"}},
        Placement{"LineBackward", {"A|BC[DE]"}, {"A[DE]BC"}},
        Placement{"LineToStart", {"|AB[CD]E"}, {"[CD]ABE"}},
        Placement{"LinePastText", {"[AB]CDE  |"}, {"CDE  [AB]"}},
        Placement{"LineOnBegin", {"A[|BC]DE"}, {}},
        Placement{"LineOnEnd", {"A[BC]|DE"}, {}},
        Placement{"OneLineBlockDown", {"A[BC]DE", "x|y"}, {"ADE", "x[BC]y"}},
        Placement{"OneLineBlockUp", {"xy|", "A[BC]DE"}, {"xy[BC]", "ADE"}},
        Placement{"LinesForward", {"ab [XY", "CD", "EF] gh", "ij", "k|l"}, {"ab  gh", "ij", "k[XY", "CD", "EF]l"}},
        Placement{"LinesForwardPastText", {"ab [XY", "CD", "EF] gh", "ij|", "kl"},
            {"ab  gh", "ij[XY", "CD", "EF]", "kl"}},
        Placement{"LinesBackwardOnBeginLine", {"a|b [XY", "CD", "EF] gh", "ij", "kl"},
            {"a[XY", "CD", "EF]b  gh", "ij", "kl"}},
        Placement{"LinesForwardOnEndLine", {"ab [XY", "CD", "EF] g|h", "ij", "kl"},
            {"ab  g[XY", "CD", "EF]h", "ij", "kl"}},
        Placement{"LinesBackward", {"z|z", "ab [XY", "CD", "EF] gh"}, {"z[XY", "CD", "EF]z", "ab  gh"}},
        Placement{"LinesOnBegin", {"ab [|XY", "CD", "EF] gh", "ij", "kl"}, {}},
        Placement{"LinesOnEnd", {"ab [XY", "CD", "EF]| gh", "ij", "kl"}, {}},
        Placement{"LinesInside", {"ab [XY", "CD  |", "EF] gh", "ij", "kl"}, {}}),
    CaseName());

class MoveBlockTest : public BlockTest {};

TEST_F(MoveBlockTest, IntoTheOtherWindowsTextParksTheWindowsInTheBlock) {
  Open(kFive);
  EditWindow& first = W();
  EditWindow& second = OpenSecond({"12", "34"});
  // Mark and SetBlock look up lines in the current window, so they must come before Cursor(second,
  // ...) makes the other window current.
  Mark(0, 2, 2);  // D, inside the block
  SetBlock(1, 4, 3, 3);
  Cursor(first, 2, 1);
  Cursor(second, 1, 2);
  MoveBlock(ed);
  EXPECT_EQ(TextOf(FirstLineOf(first)), (Strings{"ab  gh", "ij", "kl"}));
  // "12" is split at column 2: its head "1" takes "XY" and its tail "2" follows "EF".
  EXPECT_EQ(TextOf(FirstLineOf(second)), (Strings{"1XY", "CD", "EF2", "34"}));
  EXPECT_TRUE(first.modified);
  EXPECT_TRUE(second.modified);
  EXPECT_EQ(ed.currentWindow, &second);
  // The first window's cursor stood in the block: it waits at the begin.
  EXPECT_EQ(first.cursorLine, LineAt(first, 1));
  EXPECT_EQ(first.cursorColumn, 4);
  EXPECT_EQ(ed.blockBegin, (TextPosition{LineAt(second, 1), 2}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{LineAt(second, 3), 3}));
  EXPECT_EQ(At(ed.markers[0]), 'D');
  EXPECT_EQ(ed.markers[0].line, LineAt(second, 2));
}

TEST_F(MoveBlockTest, ALongBlockNeedsMemoryOnlyForTheThreeSplits) {
  std::vector<std::string> text(60, "middle");
  text.front() = "ab XY";
  text.back() = "EF gh";
  text.push_back("kl");
  Open(text);
  SetBlock(1, 4, 60, 3);
  Cursor(61, 2);
  // Comes after the text is built, since it uses up all other free memory. Copying the 58 middle
  // lines would not fit in what remains.
  LeaveRoomForSmallLines(3);
  MoveBlock(ed);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Lines().front(), "ab  gh");
  EXPECT_EQ(Lines()[1], "kXY");
  EXPECT_EQ(Lines().back(), "EFl");
  // "ab  gh", "kXY", 58 middle lines and "EFl" make 61.
  EXPECT_EQ(Lines().size(), 61u);
}

// A refusal leaves text, block, markers, windows and the reserve as they
// were: for a join too long, and for no room at the first, second or
// third split.
class MoveBlockRefusal : public BlockTest, public ::testing::WithParamInterface<testing::Refusal> {};

// The snapshot includes the bytes in use, so memory taken by a split before the refusal must be
// given back too.
TEST_P(MoveBlockRefusal, ChangesNothing) { ExpectRefusal(GetParam(), MoveBlock); }

// JoinTooLong would put 62 characters after a head of 79, making 141. RestTooLong fails where the
// block is cut out: 81 characters before it and 89 after would make 170.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveBlockRefusal,
    ::testing::Values(
        Refusal{.name = "NoRoomForTheFirstSplit", .text = kFive,
            .blockBegin = {1, 4}, .blockEnd = {3, 3}, .cursor = {5, 2}, .roomForLines = 0, .message = 35},
        Refusal{.name = "NoRoomForTheSecondSplit", .text = kFive,
            .blockBegin = {1, 4}, .blockEnd = {3, 3}, .cursor = {5, 2}, .roomForLines = 1, .message = 35},
        Refusal{.name = "NoRoomForTheThirdSplit", .text = kFive,
            .blockBegin = {1, 4}, .blockEnd = {3, 3}, .cursor = {5, 2}, .roomForLines = 2, .message = 35},
        Refusal{.name = "NoRoomOnTheEndLine", .text = kFive,
            .blockBegin = {1, 4}, .blockEnd = {3, 3}, .cursor = {3, 5}, .roomForLines = 2, .message = 35},
        Refusal{.name = "NoRoomToGrowTheLine", .text = {"ABC"},
            .blockBegin = {1, 1}, .blockEnd = {1, 3}, .cursor = {1, 60}, .roomForLines = 0, .message = 35},
        Refusal{.name = "JoinTooLong", .text = {"XY" + std::string(60, 'x'), "CD", std::string(90, 'e')},
            .blockBegin = {1, 1}, .blockEnd = {2, 2}, .cursor = {3, 80}, .roomForLines = -1, .message = 41},
        Refusal{.name = "RestTooLong", .text = {std::string(80, 'a') + " XY", "CD", "E" + std::string(89, 'f'), "zz"},
            .blockBegin = {1, 82}, .blockEnd = {3, 2}, .cursor = {4, 1}, .roomForLines = -1, .message = 41}),
    CaseName());

}  // namespace
}  // namespace editor
