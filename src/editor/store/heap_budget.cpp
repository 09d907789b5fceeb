/*
 * Free blocks are indexed twice, by offset to find neighbours and by size to find the best fit,
 * and both indexes must hold the same blocks. Allocation splits a free block or raises the
 * high-water mark; Release merges neighbours and lowers the mark where it can. As a result no two
 * free blocks touch, and none ends at the mark.
 */
#include "editor/store/heap_budget.h"

namespace editor {

HeapBudget::HeapBudget(std::size_t bytes) : top_(bytes / kReserveUnit * kReserveUnit) {}

void HeapBudget::InsertFree(std::size_t offset, std::size_t size) {
  freeByOffset_.emplace(offset, size);
  freeBySize_.emplace(size, offset);
}

void HeapBudget::EraseFree(std::map<std::size_t, std::size_t>::iterator it) {
  // The size index goes first, because its key is read through the iterator that the next line
  // invalidates.
  freeBySize_.erase({it->second, it->first});
  freeByOffset_.erase(it);
}

HeapBlock HeapBudget::AllocateFromFreeBlocks(std::size_t size) {
  const std::size_t need = RoundToGranule(size);
  auto fit = freeBySize_.lower_bound({need, 0});
  if (fit != freeBySize_.end()) {
    const auto [blockSize, offset] = *fit;
    EraseFree(freeByOffset_.find(offset));
    // The tail stays free: taking 24 bytes from a block of 40 at offset 96 leaves 16 at offset
    // 120.
    if (blockSize > need) InsertFree(offset + need, blockSize - need);
    inUse_ += need;
    return {offset, need};
  }
  if (need > top_ - highWater_) return {};
  HeapBlock block{highWater_, need};
  highWater_ += need;
  inUse_ += need;
  return block;
}

bool HeapBudget::IsHandedOut(HeapBlock block) const {
  if (!block.IsValid() || block.offset + block.size > highWater_) return false;
  auto after = freeByOffset_.lower_bound(block.offset + block.size);
  if (after == freeByOffset_.begin()) return true;
  const auto before = std::prev(after);
  // The last free block that starts before the block's end must also end at or before its start,
  // or the two overlap.
  return before->first + before->second <= block.offset;
}

void HeapBudget::MoveFree(std::map<std::size_t, std::size_t>::iterator it, std::size_t offset, std::size_t size) {
  // The nodes are taken out and put back changed, so a merge allocates nothing.
  auto bySize = freeBySize_.extract({it->second, it->first});
  bySize.value() = {size, offset};
  freeBySize_.insert(std::move(bySize));
  if (it->first == offset) {
    it->second = size;
    return;
  }
  // A merge only extends the block down to the released offset, so its place among its neighbours
  // is unchanged and the next entry remains the right hint.
  const auto hint = std::next(it);
  auto byOffset = freeByOffset_.extract(it);
  byOffset.key() = offset;
  byOffset.mapped() = size;
  freeByOffset_.insert(hint, std::move(byOffset));
}

void HeapBudget::Release(HeapBlock block) {
  if (!block.IsValid()) return;
  inUse_ -= block.size;
  std::size_t offset = block.offset;
  std::size_t size = block.size;
  auto after = freeByOffset_.lower_bound(offset);
  auto merged = freeByOffset_.end();  // the free block this one joins
  if (after != freeByOffset_.begin()) {
    auto before = std::prev(after);
    if (before->first + before->second == offset) {
      offset = before->first;
      size += before->second;
      merged = before;
    }
  }
  if (after != freeByOffset_.end() && offset + size == after->first) {
    size += after->second;
    if (merged == freeByOffset_.end()) {
      merged = after;
    } else {
      // Both neighbours are free: the lower one grows over all three, so the upper entry has to
      // go.
      EraseFree(after);
    }
  }
  if (offset + size == highWater_) {
    highWater_ = offset;
    if (merged != freeByOffset_.end()) EraseFree(merged);
  } else if (merged != freeByOffset_.end()) {
    MoveFree(merged, offset, size);
  } else {
    InsertFree(offset, size);
  }
}

}  // namespace editor
