// Replacing a file with a new text so that the file's name never stands
// for a file cut short or for nothing: the text goes to a temporary file in
// the same folder first, every write and the close checked; then a copy of
// the old file is renamed over the old backup, the temporary file is
// renamed over the file, and the disk is flushed. Each rename replaces its
// target in one step, so at every moment the file is its old or its new
// self and the backup its former or its new self. On any failure or abort
// the temporary files are erased and false comes back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/io/file_calls.h"
#include "editor/io/text_file_format.h"

namespace editor {

// What is on disk under the name before a save.
enum class FileOnDisk {
  kMissing,  // no such file (or its folder is missing: creating will say so)
  kPresent,  // a file that can be replaced
  kRefused,  // it cannot be replaced (read-only, a directory, a critical
             // error); the reason has been reported
};

// Opens the name to learn which; reports why a name cannot be replaced.
FileOnDisk ProbeFile(FileCalls& io, std::string_view name);

// The backup name (backup_name.h) takes a copy of the file, with its date
// and time, made under `scratch` and renamed over a former backup. False
// after message 104 (no copy could be made), or 103 (a former backup is in
// the way and cannot be replaced), the file and a former backup untouched.
bool MakeBackup(FileCalls& io, FileBuffer& buffer, std::string_view name, const std::string& scratch);

// Writes the content into the open temporary file; true when all of it was
// written, false after a failure (reported) or an abort.
using ContentWriter = std::function<bool(pc::DosHandle file)>;

// Saves to the name, which holds an existing file when present is set.
// With makeBackup (and a present file) the old file becomes the backup.
// The buffer is used for the backup's copy, after the content is written.
bool SaveThroughTemporary(FileCalls& io, FileBuffer& buffer, std::string_view name, bool present, bool makeBackup,
                          const ContentWriter& writeContent);

}  // namespace editor
