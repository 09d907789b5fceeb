/*
 * Loads a file in two passes over the same buffer: the first opens it to find the line end, the
 * second opens it again and feeds its blocks to the insertion at the cursor. DOS failures are
 * reported where they happen, and callers see only the outcome.
 */
#include "editor/io/file_reading.h"

namespace editor {

int ReadBuffer(FileCalls& io, pc::DosHandle file, std::uint8_t* into, int count) {
  std::uint16_t got = 0;
  io.dos.Read(file, into, static_cast<std::uint16_t>(count), got);
  if (io.Check()) return -1;
  // 0 means the end of the file, distinct from the -1 of a failure.
  return got;
}

std::optional<LineEnd> FileLineEnd(FileCalls& io, FileBuffer& buffer, std::string_view name) {
  pc::DosHandle file = -1;
  io.dos.Open(name, file);
  if (io.Check()) return std::nullopt;
  LineEndScan scan;
  bool failed = false;
  for (;;) {
    const int got = ReadBuffer(io, file, buffer.data(), kFileBufferSize);
    failed = got < 0;
    // Stops at the end of the file, on a failure, or as soon as the scan needs no more bytes.
    if (got <= 0 || !scan.Feed({buffer.data(), static_cast<std::size_t>(got)})) break;
  }
  io.dos.Close(file);
  io.Drop();
  if (failed) return std::nullopt;
  return scan.Result();
}

FileReadOutcome ReadFileIntoText(EditorState& ed, FileCalls& io, FileBuffer& buffer, std::string_view name,
                                 const InsertOptions& options, const ReadProgress& poll) {
  FileReadOutcome outcome;
  const std::optional<LineEnd> lineEnd = FileLineEnd(io, buffer, name);
  if (!lineEnd) return outcome;
  pc::DosHandle file = -1;
  io.dos.Open(name, file);
  if (io.Check()) return outcome;
  outcome.lineEnd = *lineEnd;
  InsertOptions reading = options;
  // Marks the end of the buffer the pieces point into.
  reading.piecesReadableTo = buffer.data() + buffer.size();
  const InsertOutcome inserted = InsertLinesAtCursor(ed, reading, [&](const PieceSink& sink) {
    outcome.read = true;
    return ReadPieces(
        buffer, *lineEnd, [&](std::uint8_t* into, int count) { return ReadBuffer(io, file, into, count); }, poll,
        sink);
  });
  io.dos.Close(file);
  io.Drop();  // nothing was written: a failed close loses nothing
  outcome.complete = inserted.complete;
  outcome.linesCut = inserted.linesCut;
  // An insertion that never called the reader leaves read false, and then the flag is not touched
  // here.
  if (options.failWhenIncomplete && outcome.read && !outcome.complete) ed.errorFlag = true;
  return outcome;
}

}  // namespace editor
