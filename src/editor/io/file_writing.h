// Writing a text, or its block, to a file or a character device: the
// bytes in whole blocks, the Ctrl-Z after a DOS text, and a file replaced
// only once its new content is whole on disk (safe_save.h).
#pragma once

#include <string>
#include <string_view>

#include "editor/io/file_calls.h"
#include "editor/io/line_writer.h"
#include "editor/io/text_file_format.h"

namespace editor {

// Writes count bytes of the buffer to the file; false after a failure, and
// message 240 when fewer bytes were written than asked (a full disk).
bool WriteBuffer(FileCalls& io, pc::DosHandle file, const std::uint8_t* bytes, int count);

// True when the name opens a character device; nothing is reported.
bool IsDevice(FileCalls& io, std::string_view name);
// True when the name is not a device and can be opened; nothing is reported.
bool FileExists(FileCalls& io, std::string_view name);

struct StretchFile {
  TextStretch stretch;
  LineEnd lineEnd = LineEnd::kCrLf;
  bool makeBackup = false;  // the file's former content becomes its backup
  // Bytes that followed the file's first Ctrl-Z, written after a Ctrl-Z
  // (also for a text whose lines end in LF alone); nil: none.
  const std::string* afterEnd = nullptr;
};

// The stretch's bytes into an open file, then the Ctrl-Z when endMark or
// afterEnd, then afterEnd; true when all of it was written.
bool PutStretchInFile(FileCalls& io, FileBuffer& buffer, pc::DosHandle file, const StretchFile& what, bool endMark,
                      const WriteProgress& progress);

enum class WriteResult {
  kFailed,       // nothing on disk changed (the reason has been reported)
  kWritten,      // the file holds the stretch, the former file its backup
  kSentToDevice  // the name is a device, which took the stretch (no Ctrl-Z)
};

// Writes the stretch to the name: straight to a device, else through a
// temporary file that replaces the file when complete. A file whose own
// extension is BAK gets no backup. A file that cannot be replaced (such as
// a read-only one) is reported with its DOS message and left alone.
WriteResult WriteStretchToFile(FileCalls& io, FileBuffer& buffer, std::string_view name, const StretchFile& what,
                               const WriteProgress& progress);

}  // namespace editor
