// Reading a text file into the current window's text: the file's line end
// found first, then its blocks read and cut into lines at the cursor.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/io/file_calls.h"
#include "editor/io/insert_lines.h"
#include "editor/io/text_file_format.h"

namespace editor {

// Reads up to count bytes of the file into `into`: the number read, or -1
// after a failure (reported).
int ReadBuffer(FileCalls& io, pc::DosHandle file, std::uint8_t* into, int count);

// The line end of the named file, read up to its first CR LF; nothing when
// the file cannot be read (reported).
std::optional<LineEnd> FileLineEnd(FileCalls& io, FileBuffer& buffer, std::string_view name);

struct FileReadOutcome {
  bool read = false;      // the file was opened and read (completely or not)
  bool complete = false;  // all its lines went in
  bool linesCut = false;  // long lines were cut into pieces
  bool notText = false;   // NUL bytes in its first blocks
  LineEnd lineEnd = LineEnd::kCrLf;
  // A whole file's bytes after its first Ctrl-Z (nil when it has no Ctrl-Z).
  std::shared_ptr<const std::string> afterEnd;
};

// Inserts the named file's lines at the cursor (InsertLinesAtCursor), with
// `poll` asked once per block (never for a file shorter than a block).
// With failWhenIncomplete, a read that an abort
// or a lack of memory stopped leaves errorFlag set. `opened`, when not -1,
// is a handle already open on the file from its start, read and closed
// here. The file is opened and read once, unless its first block is a whole
// one without a CR LF: then the rest of it decides the line end first.
// It is opened for reading only. Unless asBlock, the bytes after a Ctrl-Z
// are read too (up to the memory budget: more is message 390 and errorFlag).
FileReadOutcome ReadFileIntoText(EditorState& ed, FileCalls& io, FileBuffer& buffer, std::string_view name,
                                 const InsertOptions& options, const ReadProgress& poll, pc::DosHandle opened = -1);

}  // namespace editor
