// Long random runs of editing, marking, markers and the block commands in
// two windows with small memory budgets. After every step the text store's
// invariants must hold, and every copy, move and delete must give the text a
// plain string model gives (or, refused, leave everything as it was).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "block_model.h"
#include "editor/commands/block_editing.h"
#include "editor/commands/deletes.h"
#include "editor/commands/editing.h"
#include "editor/commands/goto_position.h"
#include "editor/commands/line_undo.h"
#include "editor/commands/markers.h"
#include "editor/store/block_markers.h"
#include "editor/store/split_join.h"
#include "editor/store/store_invariants.h"

namespace editor {
namespace {

using testing::BlockCommand;
using testing::BlockModel;
using testing::BlockOp;
using testing::BlockTest;
using testing::Everything;
using testing::TakeEverything;
using testing::BlockCommandDoesNothing;
using testing::BlockString;
using testing::ModelBlockCommand;
using testing::WindowList;
using testing::WindowTexts;

class RandomBlocks : public BlockTest {
 protected:
  explicit RandomBlocks(std::size_t budget) : BlockTest(EditorSettings{.memoryBytes = budget}) {}

  // Two windows of two texts (or both on one text), then the steps.
  void Run(std::uint32_t seed, int steps, bool oneText = false) {
    rng_.seed(seed);
    Open({"alpha beta", "gamma", "delta epsilon", "zeta"});
    EditWindow& second = OpenSecond({"one two three", "four", "five six"});
    if (oneText) {
      // As when the same file is opened in the second window.
      FreeText(ed, second);
      second.textId = ed.firstWindow->textId;
      second.topLine = second.cursorLine = ed.firstWindow->topLine;
      second.cursorRow = 1;
    }
    for (step_ = 0; step_ < steps; ++step_) {
      messages.clear();
      ed.errorFlag = false;
      Step();
      TakeLineSnapshot(ed);
      CheckShape();
      if (HasFailure()) {
        ADD_FAILURE() << "seed " << seed << " step " << step_ << " operation " << op_;
        return;
      }
    }
    // The run must have reached the paths it is meant to exercise.
    EXPECT_GT(placed_, 200) << "copies and moves that ran";
    EXPECT_GT(refused_, 20) << "refusals seen";
  }

 private:
  int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  static int LineCount(const EditWindow& w) {
    int n = 0;
    for (const TextLine* p = FirstLineOf(w); p != nullptr; p = p->next) ++n;
    return n;
  }
  void PlaceCursorAtRandom() {
    EditWindow& w = *ed.currentWindow;
    TextLine* p = FirstLineOf(w);
    for (int i = Random(0, LineCount(w) - 1); i > 0; --i) p = p->next;
    w.cursorLine = p;
    w.cursorColumn = static_cast<Column>(Random(1, Random(0, 3) == 0 ? 131 : LineLength(*p) + 3));
    SyncCursorRow(w);
  }

  void Step() {
    if (Random(0, 3) == 0) PlaceCursorAtRandom();
    const int lines = LineCount(*ed.currentWindow);
    int total = 0;
    for (EditWindow* w : WindowList(ed)) total += LineCount(*w);
    op_ = Random(0, 19);
    // Copies would let the texts grow without end: past a size, blocks go.
    if (total > 120 && (op_ == 11 || op_ == 12 || op_ >= 17)) op_ = 13;
    switch (op_) {
      case 0:
      case 1:
        for (int i = Random(1, 8); i > 0; --i) StoreTypedChar(ed, static_cast<std::uint8_t>("abcdefgh XYZ,."[Random(0, 13)]));
        break;
      case 2:
        if (lines < 40) NewLine(ed);
        break;
      case 3:
        ed.currentWindow->cursorColumn = 1;
        DeleteLeftChar(ed);
        break;
      case 4:
        DeleteLine(ed);
        break;
      case 5:
        ed.currentWindow = ed.currentWindow->next;
        break;
      case 6:
        SetBlockBegin(ed);
        break;
      case 7:
        SetBlockEnd(ed);
        break;
      case 8:
        if (Random(0, 1)) {
          MarkWordAsBlock(ed);
        } else {
          ToggleBlockHidden(ed);
        }
        break;
      case 9:
        SetMarker(ed, Random(0, 4));
        break;
      case 10:
        if (Random(0, 3) == 0) ToggleMarkersHidden(ed);
        GotoMarker(ed, Random(0, 4));
        break;
      case 11:
      case 12:
        Checked(Random(0, 1) ? CopyBlock : MoveBlock);
        break;
      case 13:
        Checked(Random(0, 1) ? MoveBlock : DeleteBlock);
        break;
      case 14:
        if (lines < 40) UndoDelete(ed);
        break;
      case 15:
        RestoreLine(ed);
        break;
      case 16:
        if (Random(0, 1)) {
          GotoBlockBegin(ed);
        } else {
          GotoBlockEnd(ed);
        }
        break;
      default:
        Checked(CopyBlock);
        break;
    }
  }

  // Runs a block command and compares its text with the string model.
  void Checked(BlockCommand command) {
    const Everything before = TakeEverything(ed);
    const BlockOp op = command == CopyBlock ? BlockOp::Copy : command == MoveBlock ? BlockOp::Move : BlockOp::Delete;
    const bool nothing = BlockCommandDoesNothing(ed, op);
    const BlockModel model = nothing ? BlockModel{} : ModelBlockCommand(ed, op);
    command(ed);
    if (nothing) {
      EXPECT_EQ(TakeEverything(ed), before);
      return;
    }
    EXPECT_EQ(ed.memoryReserve, kNormalMemoryReserve);
    if (!messages.empty()) {
      ++refused_;
      SCOPED_TRACE(::testing::Message() << "message " << messages.front() << " count " << messages.size());
      const Everything after = TakeEverything(ed);
      // A copy cut short by memory keeps what it copied (messages 35 then
      // no other); otherwise nothing changed but, at most, the size of a
      // line's buffer.
      if (op == BlockOp::Copy && !ed.errorFlag && messages == std::vector<int>{35}) {
        EXPECT_NE(after.texts, before.texts);
        return;
      }
      EXPECT_EQ(after.texts, before.texts);
      EXPECT_EQ(after.windows, before.windows);
      EXPECT_EQ(after.blockBegin, before.blockBegin);
      EXPECT_EQ(after.blockEnd, before.blockEnd);
      EXPECT_EQ(after.markers, before.markers);
      EXPECT_EQ(after.deletedCount, before.deletedCount);
      return;
    }
    EXPECT_EQ(WindowTexts(ed), model.texts);
    if (op == BlockOp::Delete) return;
    ++placed_;
    // The block now holds the text that was put at the cursor.
    EXPECT_EQ(BlockString(ed), model.piece);
  }

  // The store's invariants, and the reserve back at its normal value.
  void CheckShape() {
    const auto broken = BrokenStoreInvariant(ed);
    ASSERT_FALSE(broken.has_value()) << *broken;
    EXPECT_EQ(ed.memoryReserve, kNormalMemoryReserve);
  }

  std::mt19937 rng_;
  int step_ = 0;
  int op_ = 0;
  int placed_ = 0;
  int refused_ = 0;
};

class RandomBlocksInTightMemory : public RandomBlocks {
 protected:
  RandomBlocksInTightMemory() : RandomBlocks(6 * 1024) {}
};
class RandomBlocksInSomeMemory : public RandomBlocks {
 protected:
  RandomBlocksInSomeMemory() : RandomBlocks(9 * 1024) {}
};
class RandomBlocksInRoomyMemory : public RandomBlocks {
 protected:
  RandomBlocksInRoomyMemory() : RandomBlocks(64 * 1024) {}
};

TEST_F(RandomBlocksInTightMemory, ShapeAndModelHold) { Run(1, 40000); }
TEST_F(RandomBlocksInSomeMemory, ShapeAndModelHold) { Run(2, 40000); }
TEST_F(RandomBlocksInRoomyMemory, ShapeAndModelHold) { Run(3, 30000); }
TEST_F(RandomBlocksInSomeMemory, ShapeAndModelHoldWithBothWindowsOnOneText) { Run(4, 30000, true); }

}  // namespace
}  // namespace editor
