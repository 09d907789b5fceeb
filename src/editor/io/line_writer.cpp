/*
 * Turns a linked run of lines into file bytes, gathered in a shared buffer and passed to the flush
 * callback in blocks. PutStretch calls Put for each line's characters and PutLineEnd between
 * lines; the Put before it keeps room for that line end. The last block stays in the buffer until
 * Finish.
 */
#include "editor/io/line_writer.h"

#include <algorithm>
#include <cstring>

#include "editor/io/typeahead.h"

namespace editor {

bool BlockWriter::Put(const std::uint8_t* bytes, int count) {
  count = std::max(count, 0);
  // Checked for an empty line too: a block that ends in a line end is full.
  if (used_ + count > kWriteLimit && !Finish()) return false;
  std::memcpy(buffer_.data() + used_, bytes, static_cast<std::size_t>(count));
  used_ += count;
  return true;
}

void BlockWriter::PutLineEnd(LineEnd lineEnd) {
  if (lineEnd == LineEnd::kCrLf) PutByte(kCarriageReturn);
  PutByte(kLineFeed);
}

bool BlockWriter::Finish() {
  if (used_ == 0) return true;
  const int count = used_;
  // Emptied before the flush, so a block that fails is not offered again by a later Finish.
  used_ = 0;
  return flush_(buffer_.data(), count);
}

bool PutStretch(const TextStretch& stretch, LineEnd lineEnd, BlockWriter& writer, const WriteProgress& progress) {
  int sinceProgress = 0;
  for (const TextLine* line = stretch.first; line != nullptr; line = line->next) {
    if (sinceProgress == 0 && !progress()) return false;
    sinceProgress = (sinceProgress + 1) % kLinesPerPoll;
    const bool lastLine = line == stretch.last;
    int end = LineLength(*line);
    if (lastLine && stretch.to > 0) end = std::min(end, stretch.to - 1);
    const int begin = line == stretch.first ? std::max<int>(stretch.from, 1) : 1;
    // With from 3 and to 6 on one line of length 10, end is 5 and count 3; a start past the end
    // gives 0.
    const int count = std::max(end - begin + 1, 0);
    if (!writer.Put(count > 0 ? line->text.get() + begin : line->text.get(), count)) return false;
    if (lastLine || line->next == nullptr) return true;
    writer.PutLineEnd(lineEnd);
  }
  return true;
}

}  // namespace editor
