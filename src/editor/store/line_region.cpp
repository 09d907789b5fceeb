/*
 * Maps the region's memory once, on construction, and unmaps it on destruction; under
 * AddressSanitizer, Claim and Drop open and close byte ranges in between.
 */
#include "editor/store/line_region.h"

#include <sys/mman.h>

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace editor {

// mmap refuses a length of 0, so an empty region still maps one byte.
LineRegion::LineRegion(std::size_t bytes) : bytes_(bytes == 0 ? 1 : bytes) {
  void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  base_ = static_cast<std::uint8_t*>(p);
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(base_, bytes_);
#endif
}

LineRegion::~LineRegion() {
#if defined(__SANITIZE_ADDRESS__)
  // Poison outlives the mapping: left in place, it would raise false reports for whatever is
  // mapped here next.
  ASAN_UNPOISON_MEMORY_REGION(base_, bytes_);
#endif
  munmap(base_, bytes_);
}

#if defined(__SANITIZE_ADDRESS__)
void LineRegion::Claim(std::size_t offset, std::size_t size) const { ASAN_UNPOISON_MEMORY_REGION(base_ + offset, size); }

void LineRegion::Drop(std::size_t offset, std::size_t size) const { ASAN_POISON_MEMORY_REGION(base_ + offset, size); }
#endif

}  // namespace editor
