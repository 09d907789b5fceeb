#include "editor/io/line_ends.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace editor {

void FindLineEndsPortable(std::span<const std::uint8_t> data, LineEnd lineEnd, LineEndBits& ends) {
  ends.fill(0);
  const std::uint8_t* bytes = data.data();
  const bool crLf = lineEnd == LineEnd::kCrLf;
  const std::uint8_t first = crLf ? kCarriageReturn : kLineFeed;
  // A CR at the last byte has no LF after it in the data.
  const std::size_t last = crLf && !data.empty() ? data.size() - 1 : data.size();
  for (std::size_t i = 0; i < last; ++i) {
    const void* at = std::memchr(bytes + i, first, last - i);
    if (at == nullptr) return;
    i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - bytes);
    if (!crLf || bytes[i + 1] == kLineFeed) ends[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

#if defined(__SSE2__)
namespace {

// The line-end bits of the 16 bytes at `at`; in a CR LF file it reads the
// byte after them too.
template <bool kCrLf>
std::uint64_t ChunkEnds(const std::uint8_t* at) {
  const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i lf = _mm_set1_epi8(static_cast<char>(kLineFeed));
  if constexpr (!kCrLf) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, lf)));
  } else {
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    const __m128i cr = _mm_set1_epi8(static_cast<char>(kCarriageReturn));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, cr), _mm_cmpeq_epi8(next, lf))));
  }
}

template <bool kCrLf>
void FindLineEndsInChunks(std::span<const std::uint8_t> data, LineEndBits& ends) {
  const std::uint8_t* bytes = data.data();
  const int n = static_cast<int>(data.size());
  constexpr int kReach = kCrLf ? 17 : 16;  // bytes a chunk reads
  std::uint64_t* word = ends.data();
  int at = 0;
  for (; at + 48 + kReach <= n; at += 64) {
    *word++ = ChunkEnds<kCrLf>(bytes + at) | ChunkEnds<kCrLf>(bytes + at + 16) << 16 |
              ChunkEnds<kCrLf>(bytes + at + 32) << 32 | ChunkEnds<kCrLf>(bytes + at + 48) << 48;
  }
  // At most 64 bytes are left, all of them in the word at `at`; the last
  // chunk, which would read past the data, is read from a copy padded with
  // zero bytes (never a line end).
  if (at < n) {
    std::uint64_t bits = 0;
    const int base = at;
    for (; at + kReach <= n; at += 16) bits |= ChunkEnds<kCrLf>(bytes + at) << (at - base);
    if (at < n) {
      std::array<std::uint8_t, 32> rest{};
      std::memcpy(rest.data(), bytes + at, static_cast<std::size_t>(n - at));
      bits |= ChunkEnds<kCrLf>(rest.data()) << (at - base);
    }
    *word++ = bits;
  }
  std::fill(word, ends.data() + ends.size(), 0);
}

}  // namespace

void FindLineEnds(std::span<const std::uint8_t> data, LineEnd lineEnd, LineEndBits& ends) {
  if (lineEnd == LineEnd::kCrLf) {
    FindLineEndsInChunks<true>(data, ends);
  } else {
    FindLineEndsInChunks<false>(data, ends);
  }
}
#else
void FindLineEnds(std::span<const std::uint8_t> data, LineEnd lineEnd, LineEndBits& ends) {
  FindLineEndsPortable(data, lineEnd, ends);
}
#endif

}  // namespace editor
