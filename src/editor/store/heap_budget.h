// The memory budget of the text store: a bounded region with a fixed top,
// fresh memory handed out upward from a high-water mark, and a free list of
// released blocks that are reused before fresh memory. Every allocation of
// the store is accounted here, and the store asks HasRoom before it
// allocates, so an allocation never fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace editor {

// One block handed out by the budget: its place in the region and its size.
struct HeapBlock {
  std::size_t offset = 0;
  std::size_t size = 0;  // 0: no block
  bool IsValid() const { return size != 0; }
};

class HeapBudget {
 public:
  // Blocks are handed out in units of this many bytes.
  static constexpr std::size_t kGranule = 8;
  // The reserve is counted in units of this many bytes.
  static constexpr std::size_t kReserveUnit = 16;

  // A region of the given size, rounded down to whole reserve units.
  explicit HeapBudget(std::size_t bytes);
  HeapBudget(const HeapBudget&) = delete;
  HeapBudget& operator=(const HeapBudget&) = delete;

  // True when size bytes can be allocated while reserve bytes stay free at
  // the top of the region; reusing a freed block needs no reserve. The free
  // list is kept outside the region, so it never lowers the limit.
  bool HasRoom(std::size_t size, std::size_t reserve) const {
    const std::size_t lowered = (reserve / kReserveUnit + 1) * kReserveUnit;
    const std::size_t limit = lowered < top_ ? top_ - lowered : 0;
    if (highWater_ < limit && size < limit - highWater_) return true;
    return size < LargestFreeBlock();
  }

  // Hands out a block of at least size bytes (rounded up to the granule),
  // from the smallest free block that holds it, else from the high-water
  // mark. Gives an invalid block when the region cannot hold it at all.
  HeapBlock Allocate(std::size_t size) {
    // Without free blocks (a text being read) the block is fresh memory.
    if (freeBySize_.empty()) {
      const std::size_t need = RoundToGranule(size);
      if (need > top_ - highWater_) return {};
      const HeapBlock block{highWater_, need};
      highWater_ += need;
      inUse_ += need;
      return block;
    }
    return AllocateFromFreeBlocks(size);
  }
  // Hands out size bytes of fresh memory (a multiple of the granule) at the
  // high-water mark in one step: the blocks that Allocate calls totalling
  // size would hand out one after another while there are no free blocks.
  // The offset of the first; an invalid block (nothing taken) when there are
  // free blocks or the region cannot hold them.
  HeapBlock TakeFresh(std::size_t size) {
    if (!freeBySize_.empty() || size == 0 || size % kGranule != 0 || size > top_ - highWater_) return {};
    const HeapBlock block{highWater_, size};
    highWater_ += size;
    inUse_ += size;
    return block;
  }
  // Gives a block back; neighbours merge, and a block at the high-water mark
  // lowers the mark.
  void Release(HeapBlock block);

  std::size_t Top() const { return top_; }
  std::size_t HighWater() const { return highWater_; }
  std::size_t BytesInUse() const { return inUse_; }
  std::size_t FreeBlockCount() const { return freeByOffset_.size(); }
  // The free blocks, offset -> size.
  const std::map<std::size_t, std::size_t>& FreeBlocks() const { return freeByOffset_; }
  std::size_t LargestFreeBlock() const { return freeBySize_.empty() ? 0 : freeBySize_.rbegin()->first; }
  // True when the block lies below the high-water mark and meets no free
  // block: it is (part of) memory handed out.
  bool IsHandedOut(HeapBlock block) const;

  static std::size_t RoundToGranule(std::size_t size) {
    if (size == 0) size = 1;
    return (size + kGranule - 1) / kGranule * kGranule;
  }

 private:
  HeapBlock AllocateFromFreeBlocks(std::size_t size);
  void InsertFree(std::size_t offset, std::size_t size);
  void EraseFree(std::map<std::size_t, std::size_t>::iterator it);
  // The free block at it now starts at offset and holds size bytes.
  void MoveFree(std::map<std::size_t, std::size_t>::iterator it, std::size_t offset, std::size_t size);

  std::size_t top_;
  std::size_t highWater_ = 0;
  std::size_t inUse_ = 0;
  std::map<std::size_t, std::size_t> freeByOffset_;            // offset -> size
  std::set<std::pair<std::size_t, std::size_t>> freeBySize_;  // (size, offset)
};

}  // namespace editor
