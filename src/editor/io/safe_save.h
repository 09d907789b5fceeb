// Replacing a file with a new text so that it is never cut short: the text
// goes to a temporary file in the same folder first, every write and the
// close checked; only then is the file renamed to its backup name (which
// replaces the old backup) and the temporary file renamed to the file's
// name, and the disk flushed. On any failure or abort the temporary file is erased,
// the file and its old backup are as they were, and false comes back.
#pragma once

#include <functional>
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

// The file gets its backup name (backup_name.h), which a former backup
// gives up in the same step. False, with the file and the former backup as
// they were, after message 103 (the former backup cannot be replaced) or
// 104 (the file cannot be renamed).
bool MakeBackup(FileCalls& io, std::string_view name);

// Writes the content into the open temporary file; true when all of it was
// written, false after a failure (reported) or an abort.
using ContentWriter = std::function<bool(pc::DosHandle file)>;

// Saves to the name, which holds an existing file when present is set.
// With makeBackup (and a present file) the old file becomes the backup.
// The buffer is used only after the content is written, to put the old
// file back should the last rename fail.
bool SaveThroughTemporary(FileCalls& io, FileBuffer& buffer, std::string_view name, bool present, bool makeBackup,
                          const ContentWriter& writeContent);

}  // namespace editor
