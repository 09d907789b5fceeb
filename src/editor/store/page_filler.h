// Makes the pages of an area resident ahead of the one who writes them, on a
// thread of its own: the kernel's work of providing fresh pages (the larger
// part of reading a big file into new memory) overlaps the reading instead
// of adding to it. Only a hint: a page the writer reaches first is simply
// faulted in by the writer.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

namespace editor {

class PageFiller {
 public:
  // base: the area's start, page-aligned.
  explicit PageFiller(std::uint8_t* base);
  ~PageFiller();
  PageFiller(const PageFiller&) = delete;
  PageFiller& operator=(const PageFiller&) = delete;

  // The pages below `end` (an offset from base) are wanted; returns at once.
  void Want(std::size_t end);
  // The pages from `from` on were given back: they are wanted again later.
  void Restart(std::size_t from);

 private:
  void Fill();

  std::uint8_t* base_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::size_t wanted_ = 0;
  std::size_t filled_ = 0;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once the fields it reads are made
};

}  // namespace editor
