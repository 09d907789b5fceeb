// Turning the blocks of a text file into line pieces: the carry of an
// unfinished line from one block to the next, the end of data at Ctrl-Z,
// the cutting of long lines, and the choice of the file's line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "editor/io/text_file_format.h"

namespace editor {

// Reads up to count bytes into `into`; the number read (0 at the end of
// the file), or -1 after a failure (already reported).
using BlockSource = std::function<int(std::uint8_t* into, int count)>;
// Called once before each block; false stops the read (an abort).
using ReadProgress = std::function<bool()>;
// One piece of a line: its bytes, without the line end.
using LinePiece = std::span<const std::uint8_t>;
// Takes the pieces of one block, in order, and answers how many it took;
// fewer than all stops the read (no memory for the next line).
using PieceSink = std::function<std::size_t(std::span<const LinePiece> pieces)>;

// Blocks at the start of a file in which a NUL byte shows that the file is
// not plain text.
inline constexpr int kTextProbeBlocks = 2;

struct PieceReadResult {
  bool stopped = false;        // the progress check, the source or the sink stopped it
  bool lastHadLineEnd = false; // the last piece taken ended at a line end
  bool linesCut = false;       // a line longer than kMaxReadLine was cut into pieces
  bool notText = false;        // a NUL byte in the first kTextProbeBlocks blocks
  // The data ended at a Ctrl-Z; the bytes of its block after it, still in
  // the buffer (the rest of the file has not been read).
  bool endMarkMet = false;
  std::span<const std::uint8_t> afterEndMark;
};

// Reads the file's data through the buffer in blocks and hands out its
// lines, each of at most kMaxReadLine characters.
PieceReadResult ReadPieces(FileBuffer& buffer, LineEnd lineEnd, const BlockSource& source,
                           const ReadProgress& progress, const PieceSink& sink);

// Finds the line end of a file from its data, fed block by block: CR LF as
// soon as one CR LF is seen (a CR at the end of one block and an LF at the
// start of the next count), else LF when the data holds an LF, else CR LF.
// Data ends at the first Ctrl-Z.
class LineEndScan {
 public:
  // False once the answer is known (a CR LF or the Ctrl-Z was met), so the
  // rest of the file need not be read.
  bool Feed(std::span<const std::uint8_t> block);
  LineEnd Result() const { return crLfSeen_ || !lfSeen_ ? LineEnd::kCrLf : LineEnd::kLf; }

 private:
  bool crLfSeen_ = false;
  bool lfSeen_ = false;
  bool endSeen_ = false;
  bool lastWasCr_ = false;
};

}  // namespace editor
