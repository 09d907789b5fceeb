#include "editor/io/file_reading.h"

#include <utility>

namespace editor {
namespace {

// The bytes after a Ctrl-Z: those of its block still in the buffer, then
// the rest of the file. Nil after a failed read (reported) or when they
// pass the memory budget (message 390).
std::shared_ptr<const std::string> ReadAfterEnd(EditorState& ed, FileCalls& io, FileBuffer& buffer,
                                                std::span<const std::uint8_t> inBuffer, const BlockSource& source) {
  auto bytes = std::make_shared<std::string>(inBuffer.begin(), inBuffer.end());
  for (;;) {
    const int got = source(buffer.data(), kFileBufferSize);
    if (got < 0) return nullptr;
    if (got == 0) return bytes;
    bytes->append(buffer.begin(), buffer.begin() + got);
    if (bytes->size() > ed.settings.memoryBytes) {
      io.report(kMessageFileTooLarge);
      return nullptr;
    }
  }
}

}  // namespace

int ReadBuffer(FileCalls& io, pc::DosHandle file, std::uint8_t* into, int count) {
  std::uint16_t got = 0;
  if (io.Check(io.dos.Read(file, into, static_cast<std::uint16_t>(count), got))) return -1;
  return got;
}

std::optional<LineEnd> FileLineEnd(FileCalls& io, FileBuffer& buffer, std::string_view name) {
  pc::DosHandle file = -1;
  if (io.Check(io.dos.OpenRead(name, file))) return std::nullopt;
  LineEndScan scan;
  bool failed = false;
  for (;;) {
    const int got = ReadBuffer(io, file, buffer.data(), kFileBufferSize);
    failed = got < 0;
    if (got <= 0 || !scan.Feed({buffer.data(), static_cast<std::size_t>(got)})) break;
  }
  io.dos.Close(file);
  if (failed) return std::nullopt;
  return scan.Result();
}

FileReadOutcome ReadFileIntoText(EditorState& ed, FileCalls& io, FileBuffer& buffer, std::string_view name,
                                 const InsertOptions& options, const ReadProgress& poll, pc::DosHandle opened) {
  FileReadOutcome outcome;
  pc::DosHandle file = opened;
  const auto close = [&io, &file] {
    io.dos.Close(file);  // nothing was written: a failed close loses nothing
  };
  if (file == -1) {
    if (io.Check(io.dos.OpenRead(name, file))) return outcome;
  }
  // The first block decides the line end and is the first the lines are
  // made from: most files are read once.
  int inHand = ReadBuffer(io, file, buffer.data(), kFileBufferSize);
  if (inHand < 0) {
    close();
    return outcome;
  }
  LineEndScan scan;
  std::optional<LineEnd> lineEnd;
  if (scan.Feed({buffer.data(), static_cast<std::size_t>(inHand)}) && inHand == kFileBufferSize) {
    close();
    lineEnd = FileLineEnd(io, buffer, name);
    if (!lineEnd) return outcome;
    if (io.Check(io.dos.OpenRead(name, file))) return outcome;
    inHand = -1;
  } else {
    lineEnd = scan.Result();
  }
  outcome.lineEnd = *lineEnd;
  // A file its first block holds whole is read without asking `poll`:
  // nothing is left to abort, and no progress is worth showing.
  const bool wholeInHand = inHand >= 0 && inHand < kFileBufferSize;
  const ReadProgress quiet = [] { return true; };
  InsertOptions reading = options;
  reading.piecesReadableTo = buffer.data() + buffer.size();
  const auto source = [&](std::uint8_t* into, int count) { return ReadBuffer(io, file, into, count); };
  PieceReadResult pieces;
  const InsertOutcome inserted = InsertLinesAtCursor(ed, reading, [&](const PieceSink& sink) {
    outcome.read = true;
    // The reader asks for its first block at the buffer's start, where the
    // block in hand already is.
    pieces = ReadPieces(
        buffer, *lineEnd,
        [&](std::uint8_t* into, int count) {
          if (inHand >= 0) return std::exchange(inHand, -1);
          return source(into, count);
        },
        wholeInHand ? quiet : poll, sink);
    return pieces;
  });
  outcome.complete = inserted.complete;
  outcome.linesCut = inserted.linesCut;
  outcome.notText = pieces.notText;
  if (outcome.complete && pieces.endMarkMet && !options.asBlock) {
    outcome.afterEnd = ReadAfterEnd(ed, io, buffer, pieces.afterEndMark, source);
    if (!outcome.afterEnd) outcome.complete = false;
  }
  close();
  if (options.failWhenIncomplete && outcome.read && !outcome.complete) ed.errorFlag = true;
  return outcome;
}

}  // namespace editor
