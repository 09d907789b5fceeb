#include "editor/store/heap_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/store/memory_setting.h"
#include "pc/virtual/virtual_pc.h"

namespace editor {
namespace {

TEST(HeapBudget, ReserveIsRoundedDownToUnitsPlusOne) {
  HeapBudget heap(1024);
  // Reserve 0 keeps one 16-byte unit: the limit is 1008, and the request
  // must be strictly below the distance to it.
  EXPECT_TRUE(heap.HasRoom(1007, 0));
  EXPECT_FALSE(heap.HasRoom(1008, 0));
  // Reserve 15 still keeps one unit, 16 keeps two.
  EXPECT_TRUE(heap.HasRoom(1007, 15));
  EXPECT_FALSE(heap.HasRoom(1007, 16));
  EXPECT_TRUE(heap.HasRoom(991, 16));
  // A reserve larger than the region leaves no fresh room at all.
  EXPECT_FALSE(heap.HasRoom(1, 5000));
}

TEST(HeapBudget, HighWaterMarkMovesWithAllocationsAndFreesAtTheTop) {
  HeapBudget heap(1024);
  HeapBlock a = heap.Allocate(10);  // rounded to 16
  HeapBlock b = heap.Allocate(8);
  EXPECT_EQ(a.size, 16u);
  EXPECT_EQ(heap.HighWater(), 24u);
  EXPECT_TRUE(heap.HasRoom(983, 0));
  EXPECT_FALSE(heap.HasRoom(984, 0));
  heap.Release(b);
  EXPECT_EQ(heap.HighWater(), 16u);
  EXPECT_EQ(heap.FreeBlockCount(), 0u);
  heap.Release(a);
  EXPECT_EQ(heap.HighWater(), 0u);
  EXPECT_EQ(heap.BytesInUse(), 0u);
}

TEST(HeapBudget, ReusingAFreedBlockNeedsNoReserve) {
  HeapBudget heap(4096);
  HeapBlock low = heap.Allocate(200);
  HeapBlock fill = heap.Allocate(3800);
  ASSERT_TRUE(low.IsValid());
  ASSERT_TRUE(fill.IsValid());
  heap.Release(low);
  // No fresh room under a 4000-byte reserve, but the 200-byte hole serves a
  // request strictly smaller than itself.
  EXPECT_TRUE(heap.HasRoom(199, 4000));
  EXPECT_FALSE(heap.HasRoom(200, 4000));
  HeapBlock reused = heap.Allocate(150);
  EXPECT_EQ(reused.offset, low.offset);
  EXPECT_EQ(heap.LargestFreeBlock(), 48u);
  heap.Release(reused);
  heap.Release(fill);
  EXPECT_EQ(heap.HighWater(), 0u);
  EXPECT_EQ(heap.FreeBlockCount(), 0u);
}

TEST(HeapBudget, FreedNeighboursMergeAndBestFitIsUsed) {
  HeapBudget heap(4096);
  std::vector<HeapBlock> blocks;
  for (int i = 0; i < 6; ++i) blocks.push_back(heap.Allocate(64));
  heap.Release(blocks[1]);
  heap.Release(blocks[2]);  // merges with 1: 128 bytes
  heap.Release(blocks[4]);  // 64 bytes alone
  EXPECT_EQ(heap.FreeBlockCount(), 2u);
  EXPECT_EQ(heap.LargestFreeBlock(), 128u);
  HeapBlock small = heap.Allocate(40);
  EXPECT_EQ(small.offset, blocks[4].offset);  // the smallest hole that fits
  heap.Release(small);
  heap.Release(blocks[3]);  // joins 1-2 and 4 into one hole of 256
  EXPECT_EQ(heap.FreeBlockCount(), 1u);
  EXPECT_EQ(heap.LargestFreeBlock(), 256u);
  heap.Release(blocks[5]);  // touches the mark: everything above 64 goes
  EXPECT_EQ(heap.HighWater(), 64u);
  EXPECT_EQ(heap.FreeBlockCount(), 0u);
  heap.Release(blocks[0]);
  EXPECT_EQ(heap.HighWater(), 0u);
}

TEST(HeapBudget, AllocationBeyondTheRegionGivesNoBlock) {
  HeapBudget heap(64);
  EXPECT_FALSE(heap.Allocate(65).IsValid());
  EXPECT_TRUE(heap.Allocate(64).IsValid());
  EXPECT_FALSE(heap.Allocate(1).IsValid());
}

// What the budget must hand out, from the blocks in use alone: the free
// blocks are the gaps between them below the topmost one, and a request
// takes the smallest gap that holds it (the lowest of equal ones), else
// fresh memory above the topmost block.
class BudgetModel {
 public:
  explicit BudgetModel(std::size_t top) : top_(top) {}

  HeapBlock Allocate(std::size_t size) {
    const std::size_t need = HeapBudget::RoundToGranule(size);
    std::optional<HeapBlock> best;
    for (const auto& [offset, gap] : Gaps()) {
      if (gap >= need && (!best || gap < best->size)) best = HeapBlock{offset, gap};
    }
    const HeapBlock block = best ? HeapBlock{best->offset, need} : HeapBlock{HighWater(), need};
    if (!best && need > top_ - HighWater()) return {};
    inUse_[block.offset] = block.size;
    return block;
  }
  void Release(HeapBlock block) { inUse_.erase(block.offset); }

  std::size_t HighWater() const { return inUse_.empty() ? 0 : inUse_.rbegin()->first + inUse_.rbegin()->second; }
  std::vector<std::pair<std::size_t, std::size_t>> Gaps() const {
    std::vector<std::pair<std::size_t, std::size_t>> gaps;
    std::size_t end = 0;
    for (const auto& [offset, size] : inUse_) {
      if (offset > end) gaps.emplace_back(end, offset - end);
      end = offset + size;
    }
    return gaps;
  }
  std::size_t BytesInUse() const {
    std::size_t total = 0;
    for (const auto& [offset, size] : inUse_) total += size;
    return total;
  }
  const std::map<std::size_t, std::size_t>& InUse() const { return inUse_; }

 private:
  std::size_t top_;
  std::map<std::size_t, std::size_t> inUse_;
};

// Random allocations and releases (in random order, and runs of neighbours
// in address order as a text being freed gives them) against the model.
TEST(HeapBudget, EveryStepAgreesWithTheGapsBetweenBlocksInUse) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    HeapBudget heap(64 * 1024);
    BudgetModel model(heap.Top());
    for (int step = 0; step < 6000; ++step) {
      const auto& inUse = model.InUse();
      const int choice = static_cast<int>(random() % 10);
      if (choice < 5 || inUse.empty()) {
        const std::size_t size = 1 + random() % (choice == 0 ? 600 : 40);
        const HeapBlock expected = model.Allocate(size);
        const HeapBlock got = heap.Allocate(size);
        ASSERT_EQ(got.IsValid(), expected.IsValid()) << "seed " << seed << " step " << step;
        if (got.IsValid()) {
          ASSERT_EQ(got.offset, expected.offset) << "seed " << seed << " step " << step;
          ASSERT_EQ(got.size, expected.size);
        }
      } else {
        auto it = std::next(inUse.begin(), static_cast<long>(random() % inUse.size()));
        const int run = choice == 9 ? static_cast<int>(random() % 30) : 1;
        for (int i = 0; i < run && it != inUse.end(); ++i) {
          const HeapBlock block{it->first, it->second};
          ++it;
          heap.Release(block);
          model.Release(block);
        }
      }
      const auto gaps = model.Gaps();
      std::size_t largest = 0;
      for (const auto& gap : gaps) largest = std::max(largest, gap.second);
      ASSERT_EQ(heap.HighWater(), model.HighWater()) << "seed " << seed << " step " << step;
      ASSERT_EQ(heap.FreeBlockCount(), gaps.size()) << "seed " << seed << " step " << step;
      ASSERT_EQ(heap.LargestFreeBlock(), largest);
      ASSERT_EQ(heap.BytesInUse(), model.BytesInUse());
    }
  }
}

TEST(EditorMemorySetting, ParsesBytesWithOptionalSuffix) {
  struct Case {
    std::optional<std::string> setting;
    std::size_t bytes;
  };
  const std::size_t d = kDefaultEditorMemory;
  const Case cases[] = {
      {std::nullopt, d},   {"", d},           {"65536", 65536},       {"64K", 65536},
      {"64k", 65536},      {"3M", 3u << 20},  {"2m", 2u << 20},       {"0", d},
      {"0K", d},           {"12G", d},        {"12KB", d},            {"-5", d},
      {" 64K", d},         {"K", d},          {"99999999999999999999999", d},
      {"18014398509481984M", d},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditorMemoryFromSetting(c.setting), c.bytes) << (c.setting ? *c.setting : "<unset>");
  }
}

TEST(EditorMemorySetting, ReadFromTheMachine) {
  pc::VirtualMachine machine;
  EXPECT_EQ(EditorMemoryFromMachine(machine), kDefaultEditorMemory);
  machine.SetSetting("BOOTFLIP_EDITOR_MEMORY", "48K");
  EXPECT_EQ(EditorMemoryFromMachine(machine), 48u * 1024);
}

}  // namespace
}  // namespace editor
