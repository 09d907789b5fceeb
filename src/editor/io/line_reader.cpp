#include "editor/io/line_reader.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>

#include "editor/io/line_ends.h"

namespace editor {
namespace {

// A line that starts this close to the end of a full block and has no line
// end in it is carried to the start of the next block: up to 133 bytes, a
// whole line of 131 characters and its CR LF.
constexpr int kCarryZone = kMaxReadLine + 2;
// The most pieces handed to the sink at once.
constexpr std::size_t kPiecesPerCall = 128;

}  // namespace

PieceReadResult ReadPieces(FileBuffer& buffer, LineEnd lineEnd, const BlockSource& source,
                           const ReadProgress& progress, const PieceSink& sink) {
  PieceReadResult result;
  std::uint8_t* bytes = buffer.data();
  const int endLength = LineEndLength(lineEnd);
  // Pieces go to the sink in groups of up to kPiecesPerCall, never across
  // blocks: a block of short lines takes a few calls, little stack.
  std::array<LinePiece, kPiecesPerCall> pieces;
  std::bitset<kPiecesPerCall> unended;  // no line end followed the piece
  std::size_t count = 0;
  std::size_t firstAfterCut = kPiecesPerCall;  // the first piece that continues a cut line
  // False when the sink took fewer than all: then the result is as if the
  // pieces had been offered one by one up to the refused one.
  const auto handOver = [&] {
    if (count == 0) return true;
    const std::size_t taken = sink(std::span<const LinePiece>(pieces.data(), count));
    if (firstAfterCut < std::min(taken + 1, count)) result.linesCut = true;
    if (taken > 0) result.lastHadLineEnd = !unended[taken - 1];
    const bool all = taken == count;
    // A line cut at the group's last piece goes on in the next group's first.
    const bool lastCut = unended[count - 1] && pieces[count - 1].size() == kMaxReadLine;
    firstAfterCut = lastCut ? 0 : kPiecesPerCall;
    unended.reset();
    count = 0;
    result.stopped = !all;
    return all;
  };
  LineEndBits ends;
  int carry = 0;
  for (int block = 0;; ++block) {
    if (!progress()) {
      result.stopped = true;
      return result;
    }
    const int got = source(bytes + carry, kFileBufferSize - carry);
    if (got < 0) {
      result.stopped = true;
      return result;
    }
    int n = got + carry;
    const void* z = std::memchr(bytes, kCtrlZ, static_cast<std::size_t>(n));
    const bool ctrlZ = z != nullptr;
    if (ctrlZ) {
      const int end = n;
      n = static_cast<int>(static_cast<const std::uint8_t*>(z) - bytes);
      result.endMarkMet = true;
      result.afterEndMark = {bytes + n + 1, static_cast<std::size_t>(end - n - 1)};
    }
    const bool probing = block < kTextProbeBlocks;
    if (probing && std::memchr(bytes, 0, static_cast<std::size_t>(n)) != nullptr) result.notText = true;
    if (n == 0) return result;
    FindLineEnds({bytes, static_cast<std::size_t>(n)}, lineEnd, ends);
    LineEndWalk walk(ends);
    int p = 0;
    carry = 0;
    while (p < n) {
      // Every line end not yet taken lies at or after p: a cut piece
      // stops short of the next one.
      int e = walk.Next();
      if (e >= 0 && e - p <= kMaxReadLine) {
        walk.Take();
        pieces[count] = LinePiece(bytes + p, static_cast<std::size_t>(e - p));
        p = e + endLength;
      } else {
        if (e < 0 && p + kCarryZone >= kFileBufferSize && !ctrlZ) {
          carry = n - p;
          break;
        }
        e = std::min(p + kMaxReadLine, n);
        // Cut for length: the next piece continues the line.
        if (e - p == kMaxReadLine && firstAfterCut == kPiecesPerCall) firstAfterCut = count + 1;
        pieces[count] = LinePiece(bytes + p, static_cast<std::size_t>(e - p));
        unended.set(count);
        p = e;
      }
      if (++count == kPiecesPerCall && !handOver()) return result;
    }
    if (!handOver() || ctrlZ) return result;
    // The unfinished line moves to the start of the buffer once the sink
    // has taken the pieces before it.
    if (carry > 0) std::memmove(bytes, bytes + n - carry, static_cast<std::size_t>(carry));
  }
}

bool LineEndScan::Feed(std::span<const std::uint8_t> block) {
  if (crLfSeen_ || endSeen_) return false;
  for (std::uint8_t b : block) {
    if (b == kCtrlZ) {
      endSeen_ = true;
      return false;
    }
    if (b == kLineFeed) {
      if (lastWasCr_) {
        crLfSeen_ = true;
        return false;
      }
      lfSeen_ = true;
    }
    lastWasCr_ = b == kCarriageReturn;
  }
  return true;
}

}  // namespace editor
