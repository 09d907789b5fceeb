// A whole text given back in one step: after random texts (read lines,
// packed and ordinary) and random edits in several windows, the budget's
// free list, high-water mark and bytes in use, and the packed area, are
// exactly what giving the lines back one by one leaves; and the two stores
// go on alike afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_source.h"
#include "editor/store/line_memory.h"
#include "editor/store/store_invariants.h"
#include "editor/store/window_list.h"
#include "random_store_edits.h"

namespace editor {
namespace {

// Reads count random lines after the current window's last line, as the
// file reader does (nothing while no window is open).
void ReadLines(EditorState& ed, support::ChoiceSource& choices, int count) {
  if (!ed.currentWindow->inUse) return;  // the random edits closed the last window
  TextLine* last = FirstLineOf(*ed.currentWindow);
  while (last->next != nullptr) last = last->next;
  for (int i = 0; i < count; ++i) {
    const std::string text(static_cast<std::size_t>(choices.Pick(0, 130)), static_cast<char>('a' + i % 26));
    const int size = static_cast<int>(text.size()) + 2;
    if (!HeapHasRoom(ed, static_cast<std::size_t>(size) + kLineRecordSize, ed.memoryReserve)) return;
    TextLine* line = MakeLineHolding(ed, size, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    ASSERT_NE(line, nullptr);
    InsertLineAfter(*last, *line);
    last = line;
  }
}

struct BudgetState {
  std::map<std::size_t, std::size_t> freeBlocks;
  std::size_t highWater, inUse, packedRuns, packedBytes;
  bool blockHidden, blockSet;
  std::vector<bool> markersSet;
  friend bool operator==(const BudgetState&, const BudgetState&) = default;
};

BudgetState StateOf(const EditorState& ed) {
  BudgetState s{ed.budget.FreeBlocks(), ed.budget.HighWater(), ed.budget.BytesInUse(), ed.packed.RunCount(),
                ed.packed.BytesUsed(), ed.blockHidden, ed.blockBegin.line != nullptr, {}};
  for (const TextPosition& m : ed.markers) s.markersSet.push_back(m.line != nullptr);
  return s;
}

// The current window's text given back, in one step or line by line;
// false when another window shares it or none is open (nothing done).
bool GiveBackCurrentText(EditorState& ed, bool inOneStep) {
  EditWindow& w = *ed.currentWindow;
  if (!w.inUse || TextIsShared(w)) return false;
  if (inOneStep) {
    FreeText(ed, w);
  } else {
    for (TextLine* p = FirstLineOf(w); p != nullptr;) {
      TextLine* q = p;
      p = p->next;
      FreeLine(ed, q);
    }
    w.topLine = w.cursorLine = nullptr;
  }
  // A fresh line, as a window that goes on with a new text has.
  w.topLine = w.cursorLine = AllocLine(ed, 1);
  w.cursorRow = 1;
  return true;
}

TEST(BulkRelease, LeavesTheBudgetExactlyAsLineByLine) {
  int compared = 0;
  for (std::uint32_t seed : {1u, 2u, 3u, 17u, 2024u, 77777u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const EditorSettings settings{.memoryBytes = 512 * 1024};
    EditorState bulk(settings), single(settings);
    support::SeededChoices bulkChoices(seed), singleChoices(seed);
    support::RandomStoreEdits bulkEdits(bulk), singleEdits(single);
    ASSERT_TRUE(bulkEdits.OpenWindow());
    ASSERT_TRUE(singleEdits.OpenWindow());
    for (int round = 0; round < 12; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // Lines read (packed while the budget has no free blocks), edits
      // that free, grow and move some of them, more lines read among free blocks.
      ReadLines(bulk, bulkChoices, 400);
      ReadLines(single, singleChoices, 400);
      for (int step = 0; step < 300; ++step) {
        bulkEdits.Step(bulkChoices);
        singleEdits.Step(singleChoices);
        if (step % 100 == 50) {
          ReadLines(bulk, bulkChoices, 50);
          ReadLines(single, singleChoices, 50);
        }
      }
      ASSERT_EQ(StateOf(bulk), StateOf(single));
      const bool freed = GiveBackCurrentText(bulk, true);
      ASSERT_EQ(GiveBackCurrentText(single, false), freed);
      compared += freed ? 1 : 0;
      ASSERT_EQ(BrokenStoreInvariant(bulk), std::nullopt);
      ASSERT_EQ(StateOf(bulk), StateOf(single));
    }
    bulkEdits.CloseEverything();
    singleEdits.CloseEverything();
    EXPECT_EQ(StateOf(bulk), StateOf(single));
    EXPECT_EQ(bulk.budget.BytesInUse(), 0u);
  }
  EXPECT_GT(compared, 20);  // most rounds gave a text back
}

}  // namespace
}  // namespace editor
