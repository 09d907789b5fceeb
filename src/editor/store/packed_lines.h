// The packed area of the text store: lines read from a file while the memory
// budget hands out fresh memory, one after another with no padding. The
// budget gives such a line its record block R and its buffer block at
// R + 16, and the next line's record follows that buffer, so a line's blocks
// are not stored: a run of lines packed in that order keeps a checkpoint
// (its place in the area, its record's offset) for every 32nd line, and a
// line's offsets are found by walking the headers from the checkpoint before
// it. The walk reads each line's kind byte only, so a freed line stays in
// place until its whole run is freed; then the run's pages go back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "editor/store/line_region.h"
#include "editor/store/page_filler.h"
#include "editor/store/text_line.h"

namespace editor {

class PackedLines {
 public:
  // Lines are checkpointed every this many in a run.
  static constexpr std::uint32_t kCheckpointSpacing = 32;

  // The area is the region's bytes from offset `begin`, `bytes` long.
  PackedLines(const LineRegion& region, std::size_t begin, std::size_t bytes);
  PackedLines(const PackedLines&) = delete;
  PackedLines& operator=(const PackedLines&) = delete;

  // A packed line whose record block is at recordOffset and whose buffer
  // block (at recordOffset + 16) holds bufferSize positions; its links are
  // nil, its flags 0 and its positions are left for the caller to fill. Nil
  // when the capacity does not fit a packed line or the area is full.
  TextLine* Place(std::size_t recordOffset, int bufferSize) {
    // Most lines of a load follow the last one, between checkpoints, on
    // pages already made resident.
    const int capacity = bufferSize - 1;
    if (!runs_.empty() && capacity >= 0 && capacity <= kMaxPackedCapacity) {
      Run& run = runs_.back();
      const std::size_t size = RealSize(capacity);
      if (run.accountedEnd == recordOffset && run.lines % kCheckpointSpacing != 0 && bump_ + size <= nextAsk_)
        return Append(run, capacity, size);
    }
    return PlaceFirstOfRange(recordOffset, bufferSize);
  }

  // Packing the lines of a group one after another without a call for each:
  // the caller keeps this (in registers) while it packs lines after the last
  // run's last line, then hands it back with EndFollowing.
  struct Following {
    std::uint8_t* at = nullptr;           // where the next line goes
    const std::uint8_t* asked = nullptr;  // the pages asked for end here
    std::uint32_t room = 0;               // lines before a checkpoint falls due
  };
  // True, with `f` set, when a line whose record block is at recordOffset
  // continues the last run between two of its checkpoints.
  bool BeginFollowing(std::size_t recordOffset, Following& f) const {
    if (runs_.empty()) return false;
    const Run& run = runs_.back();
    if (run.accountedEnd != recordOffset || run.lines % kCheckpointSpacing == 0) return false;
    f.at = base_ + bump_;
    f.asked = base_ + nextAsk_;
    f.room = kCheckpointSpacing - run.lines % kCheckpointSpacing;
    return true;
  }
  // Bytes after a line packed by Follow that its writer may write before
  // the next line is packed there (characters copied in whole 16-byte
  // moves); the next line's header and positions overwrite them.
  static constexpr std::size_t kFollowSlack = 32;
  // The next line, of that capacity (0..kMaxPackedCapacity), as Place would
  // pack it, with kFollowSlack bytes after it; nil when a checkpoint falls
  // due or its pages were not asked for yet (Place then does both).
  TextLine* Follow(Following& f, int capacity) const {
    const std::size_t size = RealSize(capacity);
    if (f.room == 0 || size + kFollowSlack > static_cast<std::size_t>(f.asked - f.at)) return nullptr;
    region_.Claim(regionOffset_ + static_cast<std::size_t>(f.at - base_), size + kFollowSlack);
    auto* line = new (f.at) TextLine;
    line->text.Pack(static_cast<Column>(capacity));
    f.at += size;
    --f.room;
    return line;
  }
  // The lines packed since BeginFollowing join the last run, which now ends
  // before the record offset accountedEnd.
  void EndFollowing(const Following& f, std::size_t accountedEnd) {
    region_.Drop(regionOffset_ + static_cast<std::size_t>(f.at - base_), kFollowSlack);
    Run& run = runs_.back();
    const auto lines = static_cast<std::uint32_t>(kCheckpointSpacing - run.lines % kCheckpointSpacing - f.room);
    run.realEnd = static_cast<std::uint32_t>(f.at - base_);
    run.accountedEnd = static_cast<std::uint32_t>(accountedEnd);
    run.lines += lines;
    run.live += lines;
    bump_ = static_cast<std::size_t>(f.at - base_);
  }

  bool Holds(const TextLine* line) const {
    const auto* p = reinterpret_cast<const std::uint8_t*>(line);
    return p >= base_ && p < base_ + bytes_;
  }

  // The offset of a packed line's record block.
  std::size_t RecordOffsetOf(const TextLine* line) const;

  // A packed line now refers to a buffer elsewhere: its own positions are
  // dead after the reference.
  void Outgrown(const TextLine* line);

  // The line was freed: its run has one live line less, and a run without
  // live lines goes, its pages given back.
  void Forget(const TextLine* line);

  // What the packed lines take of the area (for the benchmarks and tests).
  std::size_t BytesUsed() const { return bump_; }
  std::size_t RunCount() const { return runs_.size(); }

  // A packed line's real size: its header and its positions, at least five
  // bytes of them (room for the reference to a grown line's new buffer).
  static std::size_t RealSize(int capacity) {
    return kPackedHeaderSize + static_cast<std::size_t>(capacity < 4 ? 5 : capacity + 1);
  }
  // What the budget accounts for it: the record and the rounded buffer.
  static std::size_t AccountedSize(int capacity) {
    return kLineRecordSize + (static_cast<std::size_t>(capacity) + 1 + 7) / 8 * 8;
  }

 private:
  struct Checkpoint {
    std::uint32_t real;       // place in the area
    std::uint32_t accounted;  // record offset in the budget
  };
  struct Run {
    std::uint32_t realBegin = 0;
    std::uint32_t realEnd = 0;
    std::uint32_t accountedEnd = 0;
    std::uint32_t lines = 0;
    std::uint32_t live = 0;
    std::size_t firstCheckpoint = 0;  // its checkpoints follow one another
    std::size_t checkpoints = 0;
  };
  // The last line whose offset was derived, so freeing lines in their order
  // walks one header each.
  struct Derived {
    std::size_t run = SIZE_MAX;
    std::size_t checkpoint = 0;  // the run's last checkpoint at or before `at`
    Checkpoint at{};
  };

  std::uint32_t PlaceOf(const TextLine* line) const {
    return static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(line) - base_);
  }
  // Place when the line starts a run or a checkpoint's range, or when pages
  // are to be asked for.
  void AskForPages(std::size_t end);
  TextLine* PlaceFirstOfRange(std::size_t recordOffset, int bufferSize);
  TextLine* Append(Run& run, int capacity, std::size_t size) {
    region_.Claim(regionOffset_ + bump_, size);
    auto* line = new (base_ + bump_) TextLine;
    line->text.Pack(static_cast<Column>(capacity));
    run.realEnd += static_cast<std::uint32_t>(size);
    run.accountedEnd += static_cast<std::uint32_t>(AccountedSize(capacity));
    ++run.lines;
    ++run.live;
    bump_ += size;
    return line;
  }
  std::size_t RunOf(std::uint32_t real) const;
  void GiveBack(std::size_t run);
  Checkpoint* Checkpoints() const { return reinterpret_cast<Checkpoint*>(checkpointMemory_.At(0)); }

  const LineRegion& region_;
  std::size_t regionOffset_;
  std::uint8_t* base_;
  std::size_t bytes_;
  std::size_t bump_ = 0;  // the end of the last run's lines
  std::size_t nextAsk_ = 0;  // pages ahead are asked for when lines reach here
  std::unique_ptr<PageFiller> filler_;  // made once the lines reach kFillerFrom
  std::vector<Run> runs_;  // in the order of their places
  // Every run's checkpoints, in the order of their places, in memory of
  // their own that becomes resident as it is used (no copying as it grows).
  std::size_t checkpointLimit_;
  LineRegion checkpointMemory_;
  std::size_t checkpointCount_ = 0;
  mutable Derived last_;
};

}  // namespace editor
