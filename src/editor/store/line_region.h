// The real memory of the text store: one anonymous mapping holding the
// budget's region, so each block the budget hands out is the memory at that
// offset (line records and buffers the store makes live where they are
// accounted, with no allocator overhead of their own), and after it the
// packed area (packed_lines.h). Pages are reserved lazily (MAP_NORESERVE)
// and become resident only when a line first uses them. Ordinary 4 KiB
// pages: a large page would leave half of its last 2 MiB empty on average.
// Under AddressSanitizer the region is poisoned except for the bytes of live
// records and buffers, so reads past a line's buffer are still caught.
#pragma once

#include <cstddef>
#include <cstdint>

namespace editor {

class LineRegion {
 public:
  explicit LineRegion(std::size_t bytes);
  ~LineRegion();
  LineRegion(const LineRegion&) = delete;
  LineRegion& operator=(const LineRegion&) = delete;

  std::uint8_t* At(std::size_t offset) const { return base_ + offset; }
  std::size_t OffsetOf(const void* p) const {
    return static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) - base_);
  }

  // The first size bytes at offset become usable (a block was handed out),
  // or unusable again (it was given back). No-ops without AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
  void Claim(std::size_t offset, std::size_t size) const;
  void Drop(std::size_t offset, std::size_t size) const;
#else
  void Claim(std::size_t, std::size_t) const {}
  void Drop(std::size_t, std::size_t) const {}
#endif

 private:
  std::uint8_t* base_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace editor
