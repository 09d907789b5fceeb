// Long random sequences of line, window, block and marker operations, with
// the store's invariants checked after every step: both link directions,
// every window's top and cursor line in its text and within its rows, the
// windows tiling the screen, block, markers and remembered positions never
// on a freed line, and the budget accounting for exactly the live lines.
#include <gtest/gtest.h>

#include <map>

#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/split_join.h"
#include "editor/store/store_invariants.h"
#include "random_store_edits.h"

namespace editor {
namespace {

void RunRandomEditing(std::uint32_t seed, int steps) {
  EditorState ed(EditorSettings{.memoryBytes = 32 * 1024});
  std::map<int, int> refusals;
  ed.reporter = [&](int n) { ++refusals[n]; };
  support::SeededChoices choices(seed);
  support::RandomStoreEdits edits(ed);
  ASSERT_TRUE(edits.OpenWindow());
  for (int step = 0; step < steps; ++step) {
    edits.Step(choices);
    if (std::optional<std::string> broken = BrokenStoreInvariant(ed)) {
      FAIL() << *broken << " at step " << step << " after operation " << edits.LastOperation();
    }
  }
  edits.CloseEverything();
  EXPECT_EQ(BrokenStoreInvariant(ed), std::nullopt);
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
  EXPECT_EQ(ed.budget.HighWater(), 0u);
  EXPECT_EQ(ed.budget.FreeBlockCount(), 0u);
  EXPECT_EQ(ed.blockBegin.line, nullptr);
  for (const TextPosition& m : ed.markers) EXPECT_EQ(m.line, nullptr);
  // The run must have reached the paths it is meant to exercise.
  EXPECT_GT(refusals[35], 50);
  EXPECT_GT(refusals[41], 50);
  EXPECT_GT(edits.MaxLines(), support::RandomStoreEdits::kMaxLines / 2);
  EXPECT_GT(edits.WindowSplits(), 100);
  EXPECT_GT(edits.Deletes(), 1000);
}

TEST(RandomEditing, InvariantsHoldOverAHundredThousandSteps) { RunRandomEditing(20240517, 100000); }

// The check itself finds a broken store: a link that does not lead back,
// a budget that does not match.
TEST(StoreInvariants, FindBrokenLinksAndBudget) {
  EditorState ed;
  support::RandomStoreEdits edits(ed);
  ASSERT_TRUE(edits.OpenWindow());
  SplitLine(ed);
  SyncAllCursorRows(ed);
  ASSERT_NE(ed.currentWindow->topLine->next, nullptr);
  ASSERT_EQ(BrokenStoreInvariant(ed), std::nullopt);

  TextLine* second = ed.currentWindow->topLine->next;
  TextLine* back = second->prev;
  second->prev = nullptr;
  std::optional<std::string> broken = BrokenStoreInvariant(ed);
  ASSERT_TRUE(broken);
  EXPECT_NE(broken->find("prev does not lead back"), std::string::npos) << *broken;
  second->prev = back;

  HeapBlock extra = ed.budget.Allocate(64);
  broken = BrokenStoreInvariant(ed);
  ASSERT_TRUE(broken);
  EXPECT_NE(broken->find("budget"), std::string::npos) << *broken;
  ed.budget.Release(extra);
  EXPECT_EQ(BrokenStoreInvariant(ed), std::nullopt);
  edits.CloseEverything();
}

}  // namespace
}  // namespace editor
