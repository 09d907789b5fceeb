#include "editor/store/heap_budget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/store/memory_setting.h"
#include "pc/virtual_pc.h"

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
