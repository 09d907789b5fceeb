// Delete block: on one line with markers and the cursor on it, over three
// lines with one deleted-line entry per line or piece, and its refusals.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "editor/commands/block_editing.h"
#include "editor/commands/line_undo.h"

namespace editor {
namespace {

using testing::BlockTest;
using testing::CaseName;
using testing::Refusal;
using testing::LineAt;
using testing::Text;
using testing::TextOf;
using Strings = std::vector<std::string>;

class DeleteBlockTest : public BlockTest {};

TEST_F(DeleteBlockTest, OnOneLineClosesTheGapAndCarriesMarkers) {
  Open({"ABCDEF", "next"});
  Mark(0, 1, 3);  // C, deleted
  Mark(1, 1, 5);  // E
  Mark(2, 1, 2);  // B, before the block
  SetBlock(1, 3, 1, 5);
  Cursor(1, 6);
  DeleteBlock(ed);
  EXPECT_EQ(Lines(), (Strings{"ABEF", "next"}));
  EXPECT_FALSE(ed.markers[0].IsSet());
  EXPECT_EQ(At(ed.markers[1]), 'E');
  EXPECT_EQ(At(ed.markers[2]), 'B');
  EXPECT_EQ(W().cursorColumn, 3);
  EXPECT_EQ(Where(ed.blockBegin), std::make_pair(1, 3));
  EXPECT_FALSE(ed.blockEnd.IsSet());
  EXPECT_TRUE(ed.blockHidden);
  EXPECT_TRUE(W().modified);
  EXPECT_EQ(ed.deletedCount, 0);
}

TEST_F(DeleteBlockTest, OverThreeLinesStoresThreeEntriesThatUndoBringsBackAsLines) {
  Open({"ab XY", "CD", "EF gh", "ij"});
  Mark(0, 3, 5);  // h
  SetBlock(1, 4, 3, 3);
  Cursor(2, 2);  // inside the block: the cursor waits at its begin
  DeleteBlock(ed);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Lines(), (Strings{"ab  gh", "ij"}));
  EXPECT_EQ(ed.deletedCount, 3);
  EXPECT_EQ(Text(*ed.deletedNewest), "EF");
  EXPECT_EQ(Text(*ed.deletedNewest->next), "CD");
  EXPECT_EQ(Text(*ed.deletedOldest), "XY");
  EXPECT_EQ(W().cursorLine, Line(1));
  EXPECT_EQ(W().cursorColumn, 4);
  EXPECT_EQ(At(ed.markers[0]), 'h');
  EXPECT_EQ(Where(ed.blockBegin), std::make_pair(1, 4));
  EXPECT_FALSE(ed.blockEnd.IsSet());
  EXPECT_TRUE(ed.blockHidden);
  EXPECT_EQ(ed.memoryReserve, kNormalMemoryReserve);
  Cursor(2, 1);
  for (int i = 0; i < 3; ++i) UndoDelete(ed);
  EXPECT_EQ(Lines(), (Strings{"ab  gh", "XY", "CD", "EF", "ij"}));
}

// Only what held deleted text enters the store: an empty piece cut from
// the last line before column 1, or from the first line after its text, is
// no line, so the first Ctrl-Q U after the delete brings back a line that
// was deleted and undoing every entry gives the text back as it was.
TEST_F(DeleteBlockTest, EmptyPiecesAtTheBlockEdgesAreNotStored) {
  struct Case {
    const char* name;
    Strings lines;
    int bl, bc, el, ec;
    Strings after;
    Strings stored;  // newest first
    int undoAt;      // the line Ctrl-Q U is given at
    Strings undone;
  };
  const Case cases[] = {
      {"whole lines, ending at column 1",
       {"one", "two", "three", "four"}, 2, 1, 4, 1,
       {"one", "four"}, {"three", "two"}, 2,
       {"one", "two", "three", "four"}},
      {"beginning after the first line's text",
       {"one", "two", "three"}, 1, 5, 3, 1,
       {"one three"}, {"two"}, 1,
       {"two", "one three"}},
      {"a blank line of the block is a line deleted",
       {"a", "", "b", "c"}, 2, 1, 4, 1,
       {"a", "c"}, {"b", ""}, 2,
       {"a", "", "b", "c"}},
      {"pieces that hold text stay",
       {"ab XY", "CD", "EF gh"}, 1, 4, 3, 3,
       {"ab  gh"}, {"EF", "CD", "XY"}, 1,
       {"XY", "CD", "EF", "ab  gh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.lines);
    SetBlock(c.bl, c.bc, c.el, c.ec);
    Cursor(1, 1);
    DeleteBlock(ed);
    EXPECT_EQ(Lines(), c.after);
    Strings stored;
    for (const TextLine* p = ed.deletedNewest; p != nullptr; p = p->next) stored.push_back(Text(*p));
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(ed.deletedCount, static_cast<int>(c.stored.size()));
    Cursor(c.undoAt, 1);
    UndoDelete(ed);
    EXPECT_EQ(Text(*W().cursorLine), c.stored.front()) << "the first undo";
    for (std::size_t i = 1; i < c.stored.size(); ++i) UndoDelete(ed);
    EXPECT_EQ(Lines(), c.undone);
    EXPECT_EQ(ed.deletedCount, 0);
    RemoveWindow(ed, 1);
  }
}

TEST_F(DeleteBlockTest, OtherWindowsOnTheBlockWaitAtItsBegin) {
  Open({"top", "ab XY", "CD", "EF gh"});
  EditWindow& first = W();
  EditWindow& second = OpenSecond({"other"});
  SetBlock(2, 4, 4, 3);
  Cursor(first, 3, 1);
  Cursor(second, 1, 3);
  DeleteBlock(ed);
  EXPECT_EQ(TextOf(FirstLineOf(first)), (Strings{"top", "ab  gh"}));
  EXPECT_EQ(first.cursorLine, LineAt(first, 2));
  EXPECT_EQ(first.cursorColumn, 4);
  EXPECT_TRUE(first.modified);
  EXPECT_FALSE(second.modified);
  // The cursor stays in the window it was in.
  EXPECT_EQ(ed.currentWindow, &second);
  EXPECT_EQ(second.cursorColumn, 3);
}

// A refused second split used to leave the first one made; now both splits
// and the join are settled before the text changes.
class DeleteBlockRefusal : public BlockTest, public ::testing::WithParamInterface<testing::Refusal> {};

TEST_P(DeleteBlockRefusal, ChangesNothing) { ExpectRefusal(GetParam(), DeleteBlock); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteBlockRefusal,
    ::testing::Values(
        Refusal{.name = "NoRoomForTheFirstSplit", .text = {"ab XY", "CD", "EF gh"},
            .blockBegin = {1, 4}, .blockEnd = {3, 3}, .cursor = {2, 1}, .roomForLines = 0, .message = 35},
        Refusal{.name = "NoRoomForTheSecondSplit", .text = {"ab XY", "CD", "EF gh"},
            .blockBegin = {1, 4}, .blockEnd = {3, 3}, .cursor = {2, 1}, .roomForLines = 1, .message = 35},
        // Both splits are made, but the begin's head must grow to take the
        // end's tail and there is no room left for that.
        Refusal{.name = "NoRoomToGrowTheBeginForTheJoin", .text = {"abcdefghij XY", "CD", "EFghijk"},
            .blockBegin = {1, 12}, .blockEnd = {3, 3}, .cursor = {2, 1}, .roomForLines = 2, .message = 35},
        Refusal{.name = "JoinTooLong", .text = {std::string(100, 'a') + " XY", "CD", "EF" + std::string(60, 'g')},
            .blockBegin = {1, 102}, .blockEnd = {3, 3}, .cursor = {2, 1}, .roomForLines = -1, .message = 41}),
    CaseName());

}  // namespace
}  // namespace editor
