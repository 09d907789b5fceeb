#include "editor/store/page_filler.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>

#include <algorithm>

namespace editor {
namespace {

// Pages are made resident this many bytes at a time.
constexpr std::size_t kFillStep = std::size_t{64} * 1024;

// Runs the thread with every signal blocked, so that signals meant for the
// program still reach its main thread.
std::thread StartWithSignalsBlocked(PageFiller* filler, void (PageFiller::*fill)()) {
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread thread(fill, filler);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

}  // namespace

PageFiller::PageFiller(std::uint8_t* base) : base_(base), thread_(StartWithSignalsBlocked(this, &PageFiller::Fill)) {}

PageFiller::~PageFiller() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PageFiller::Want(std::size_t end) {
  {
    std::lock_guard lock(mutex_);
    if (end <= wanted_) return;
    wanted_ = end;
  }
  wake_.notify_one();
}

void PageFiller::Restart(std::size_t from) {
  std::lock_guard lock(mutex_);
  wanted_ = std::min(wanted_, from);
  filled_ = std::min(filled_, from);
}

void PageFiller::Fill() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || filled_ < wanted_; });
    if (stop_) return;
    const std::size_t from = filled_;
    const std::size_t to = std::min(wanted_, from + kFillStep);
    filled_ = to;
    lock.unlock();
    // Best effort: a kernel without it leaves the pages to the writer.
    madvise(base_ + from, to - from, MADV_POPULATE_WRITE);
    lock.lock();
  }
}

}  // namespace editor
