// The line ends of one block of a text file, found in one pass over the
// block and kept as a bitmap, so that the reader walks from one line to the
// next with a bit scan instead of a search per line.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "editor/io/text_file_format.h"

namespace editor {

inline constexpr int kLineEndWords = kFileBufferSize / 64;
// Bit i % 64 of word i / 64 stands for byte i of the block.
using LineEndBits = std::array<std::uint64_t, kLineEndWords>;

// Sets the bit of each byte of `data` where a line end starts: an LF in an
// LF file, the CR of a CR LF (its LF inside `data` too) in a CR LF file;
// clears every other bit. `data` holds at most kFileBufferSize bytes.
// Uses the processor's 16-byte compares where the target has them.
void FindLineEnds(std::span<const std::uint8_t> data, LineEnd lineEnd, LineEndBits& ends);
// The same with byte searches only: the path for other targets, and the
// measure the vector one is tested against.
void FindLineEndsPortable(std::span<const std::uint8_t> data, LineEnd lineEnd, LineEndBits& ends);

// Goes through the line ends of a bitmap in order: Next() is the first not
// yet taken, Take() takes it.
class LineEndWalk {
 public:
  explicit LineEndWalk(const LineEndBits& ends) : ends_(ends), bits_(ends[0]) {}
  // Position of the next line end, or -1 when there is none.
  int Next() {
    while (bits_ == 0) {
      if (word_ + 1 == kLineEndWords) return -1;
      bits_ = ends_[++word_];
    }
    return word_ * 64 + std::countr_zero(bits_);
  }
  // Only after a Next() that found one.
  void Take() { bits_ &= bits_ - 1; }

 private:
  const LineEndBits& ends_;
  int word_ = 0;
  std::uint64_t bits_;
};

}  // namespace editor
