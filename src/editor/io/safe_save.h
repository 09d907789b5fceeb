// Saving a text to its file through the one file layer (pc/files/dos_files.h),
// which replaces a file so that its name never stands for a file cut short
// or for nothing, and keeps the old file as the backup. The editor's part:
// which backup, and the message each failure gives.
#pragma once

#include <string_view>

#include "editor/io/file_calls.h"
#include "pc/files/dos_files.h"

namespace editor {

// Saves to the name; with makeBackup an existing file becomes its backup
// (backup_name.h). The writer reports its own failures. The file layer's
// result: not done after a failure (reported) or an abort, nothing on disk
// changed but for a file of several names cut short (cutShort): a file that
// cannot be replaced (read-only, a directory, a critical error) is
// reported with its DOS message, a backup that cannot be made with 104, or
// 103 when a former backup is in the way and cannot be replaced.
pc::FileResult SaveThroughTemporary(FileCalls& io, std::string_view name, bool makeBackup,
                                    const pc::ContentWriter& writeContent);

// Erases what a cut-off save of the name left beside it (its scratch files
// and its backup's); nothing is reported.
void RemoveSaveLeftovers(FileCalls& io, std::string_view name);

}  // namespace editor
