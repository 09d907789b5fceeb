#include "editor/store/packed_lines.h"

#include <sys/mman.h>

#include <algorithm>

#include "editor/store/line_region.h"

namespace editor {
namespace {

constexpr std::size_t kPageSize = 4096;
// Pages are made resident up to this far ahead of the packed lines, in one call
// instead of one fault per page; beyond kFillerFrom (a big text being read)
// by the page filler's thread, asked again every kAskStep.
constexpr std::size_t kPagesAhead = std::size_t{256} * 1024;
constexpr std::size_t kFillerFrom = std::size_t{1024} * 1024;
constexpr std::size_t kAskStep = std::size_t{128} * 1024;

std::size_t PageUp(std::size_t n) { return (n + kPageSize - 1) / kPageSize * kPageSize; }
std::size_t PageDown(std::size_t n) { return n / kPageSize * kPageSize; }

}  // namespace

// Room for a checkpoint for each line of the smallest real size: runs of
// single lines need no more.
PackedLines::PackedLines(const LineRegion& region, std::size_t begin, std::size_t bytes)
    : region_(region),
      regionOffset_(begin),
      base_(region.At(begin)),
      bytes_(bytes),
      checkpointLimit_(bytes / RealSize(0) + 1),
      checkpointMemory_(checkpointLimit_ * sizeof(Checkpoint)) {}

TextLine* PackedLines::PlaceFirstOfRange(std::size_t recordOffset, int bufferSize) {
  const int capacity = bufferSize - 1;
  if (capacity < 0 || capacity > kMaxPackedCapacity) return nullptr;
  const std::size_t size = RealSize(capacity);
  if (size > bytes_ - bump_) return nullptr;
  const bool newRun = runs_.empty() || runs_.back().accountedEnd != recordOffset;
  if ((newRun || runs_.back().lines % kCheckpointSpacing == 0) && checkpointCount_ == checkpointLimit_) return nullptr;
  if (newRun) {
    Run run;
    run.realBegin = run.realEnd = static_cast<std::uint32_t>(bump_);
    run.accountedEnd = static_cast<std::uint32_t>(recordOffset);
    run.firstCheckpoint = checkpointCount_;
    runs_.push_back(run);
  }
  Run& run = runs_.back();
  if (run.lines % kCheckpointSpacing == 0) {
    checkpointMemory_.Claim(checkpointCount_ * sizeof(Checkpoint), sizeof(Checkpoint));
    Checkpoints()[checkpointCount_++] = {static_cast<std::uint32_t>(bump_), static_cast<std::uint32_t>(recordOffset)};
    ++run.checkpoints;
  }
  if (bump_ + size > nextAsk_) AskForPages(bump_ + size);
  return Append(run, capacity, size);
}

void PackedLines::AskForPages(std::size_t end) {
  // As far ahead as the lines already reach, up to kPagesAhead: a small
  // text makes a few pages resident, not a quarter megabyte.
  const std::size_t ahead = std::min(PageUp(end), kPagesAhead);
  const std::size_t wanted = std::min(PageUp(end) + ahead, bytes_);
  if (end < kFillerFrom) {
    // Best effort: a kernel without it faults the pages in one by one.
    madvise(base_ + nextAsk_, wanted - nextAsk_, MADV_POPULATE_WRITE);
    nextAsk_ = wanted;
    return;
  }
  if (filler_ == nullptr) filler_ = std::make_unique<PageFiller>(base_);
  filler_->Want(wanted);
  nextAsk_ = std::min(PageUp(end) + kAskStep, bytes_);
}

std::size_t PackedLines::RunOf(std::uint32_t real) const {
  if (last_.run < runs_.size() && runs_[last_.run].realBegin <= real && real < runs_[last_.run].realEnd)
    return last_.run;
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), real,
                                      [](std::uint32_t r, const Run& run) { return r < run.realBegin; });
  return static_cast<std::size_t>(after - runs_.begin()) - 1;
}

std::size_t PackedLines::RecordOffsetOf(const TextLine* line) const {
  const std::uint32_t real = PlaceOf(line);
  const std::size_t runIndex = RunOf(real);
  const Run& run = runs_[runIndex];
  const Checkpoint* points = Checkpoints() + run.firstCheckpoint;
  Derived from;
  from.run = runIndex;
  if (last_.run == runIndex && last_.at.real <= real) {
    // Lines freed in their order: the checkpoint is at or just after the last one.
    from.checkpoint = last_.checkpoint;
    while (from.checkpoint + 1 < run.checkpoints && points[from.checkpoint + 1].real <= real) ++from.checkpoint;
    from.at = points[from.checkpoint].real > last_.at.real ? points[from.checkpoint] : last_.at;
  } else {
    const Checkpoint* after = std::upper_bound(points, points + run.checkpoints, real,
                                               [](std::uint32_t r, const Checkpoint& c) { return r < c.real; });
    from.checkpoint = static_cast<std::size_t>(after - points) - 1;
    from.at = points[from.checkpoint];
  }
  while (from.at.real < real) {
    const int capacity = reinterpret_cast<const TextLine*>(base_ + from.at.real)->text.PackedCapacity();
    from.at.real += static_cast<std::uint32_t>(RealSize(capacity));
    from.at.accounted += static_cast<std::uint32_t>(AccountedSize(capacity));
  }
  last_ = from;
  return from.at.accounted;
}

void PackedLines::Forget(const TextLine* line) {
  const std::uint32_t real = PlaceOf(line);
  const std::size_t runIndex = RunOf(real);
  // The walk still reads the kind byte; the rest is dead.
  const std::size_t size = RealSize(line->text.PackedCapacity());
  region_.Drop(regionOffset_ + real, kPackedHeaderSize - 1);
  region_.Drop(regionOffset_ + real + kPackedHeaderSize, size - kPackedHeaderSize);
  if (--runs_[runIndex].live == 0) GiveBack(runIndex);
}

void PackedLines::Outgrown(const TextLine* line) {
  const std::size_t kept = kPackedHeaderSize + 5;
  region_.Drop(regionOffset_ + PlaceOf(line) + kept, RealSize(line->text.PackedCapacity()) - kept);
}

void PackedLines::GiveBack(std::size_t runIndex) {
  const Run& run = runs_[runIndex];
  const std::size_t first = PageUp(run.realBegin);
  const std::size_t end = PageDown(run.realEnd);
  if (end > first) madvise(base_ + first, end - first, MADV_DONTNEED);
  region_.Drop(regionOffset_ + run.realBegin, run.realEnd - run.realBegin);
  // Its checkpoints go; the later runs' move down.
  Checkpoint* points = Checkpoints();
  const std::size_t gone = run.checkpoints;
  std::copy(points + run.firstCheckpoint + gone, points + checkpointCount_, points + run.firstCheckpoint);
  checkpointCount_ -= gone;
  checkpointMemory_.Drop(checkpointCount_ * sizeof(Checkpoint), gone * sizeof(Checkpoint));
  for (std::size_t i = runIndex + 1; i < runs_.size(); ++i) runs_[i].firstCheckpoint -= gone;
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(runIndex));
  last_ = {};
  // The area's end is free again up to the last live run.
  const std::size_t liveEnd = runs_.empty() ? 0 : runs_.back().realEnd;
  if (liveEnd < bump_) {
    bump_ = liveEnd;
    nextAsk_ = std::min(nextAsk_, PageUp(bump_));
    if (filler_ != nullptr) filler_->Restart(nextAsk_);
  }
}

}  // namespace editor
