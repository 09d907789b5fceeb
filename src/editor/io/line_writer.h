// Turning a text, or a stretch of it, into the bytes of its file: the
// characters of each line up to its last non-blank, a line end between
// lines, gathered into whole blocks of at most 2046 bytes plus a line end,
// so that no line is split between two writes.
#pragma once

#include <cstdint>
#include <functional>

#include "editor/io/text_file_format.h"
#include "editor/store/text_line.h"

namespace editor {

// Writes count bytes of the buffer; false after a failure (already reported).
using BlockFlush = std::function<bool(const std::uint8_t* bytes, int count)>;

// Gathers bytes in the file buffer and hands it to the flush in whole blocks.
class BlockWriter {
 public:
  BlockWriter(FileBuffer& buffer, BlockFlush flush) : buffer_(buffer), flush_(std::move(flush)) {}

  // Adds count bytes (at most kWriteLimit), flushing first when they would
  // take the block beyond kWriteLimit (so also when a line end already
  // filled it). False when that flush failed.
  bool Put(const std::uint8_t* bytes, int count);
  // Adds a line end; there is always room for one after Put.
  void PutLineEnd(LineEnd lineEnd);
  // Adds one byte after the last Put; there is room for it, as for a line end.
  void PutByte(std::uint8_t byte) { buffer_[static_cast<std::size_t>(used_++)] = byte; }
  // Writes what is gathered, if anything. False when that failed.
  bool Finish();

 private:
  FileBuffer& buffer_;
  BlockFlush flush_;
  int used_ = 0;
};

// A stretch of a text: from column `from` of line `first` to column `to` - 1
// of line `last` (to = 0: the whole last line), or to the end of the text
// when last is nil.
struct TextStretch {
  const TextLine* first = nullptr;
  Column from = 1;
  const TextLine* last = nullptr;
  Column to = 0;
};

// Called before the first line and then every kLinesPerPoll lines (a poll
// of the keyboard costs more than writing a line); false stops the walk
// (an abort or error).
using WriteProgress = std::function<bool()>;

// Puts the stretch's characters into the writer with line ends between its
// lines; trailing blanks are never written. True when the walk went through
// to the stretch's end, false when the progress check or a flush stopped it.
// Nothing is flushed after the last line: the caller finishes the writer.
bool PutStretch(const TextStretch& stretch, LineEnd lineEnd, BlockWriter& writer, const WriteProgress& progress);

}  // namespace editor
