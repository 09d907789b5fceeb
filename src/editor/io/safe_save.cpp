#include "editor/io/safe_save.h"

#include <string>

#include "editor/io/backup_name.h"
#include "pc/files/scratch_files.h"

namespace editor {
namespace {

// Reports the failed step of a save; the writer has reported its own.
void ReportFailedStep(FileCalls& io, const pc::FileResult& failed, const std::string& backup) {
  // A critical error the save's calls raised goes with the step's code.
  const std::uint16_t word = IoResultWord({failed.code, failed.critical});
  switch (failed.step) {
    case pc::FileResult::Step::kNone:
    case pc::FileResult::Step::kWrite:
      return;
    case pc::FileResult::Step::kCreate:
      // A new file refused in the folder: the folder cannot be written.
      io.ReportFailure(word, failed.code == pc::kDosAccessDenied ? kMessageFolderNotWritable : -1);
      return;
    case pc::FileResult::Step::kBackup:
      // A copy of the old file cut short (101 for a short write): the disk is full.
      io.ReportFailure(word, failed.code == pc::kDosWriteFailed ? kMessageDiskFull : kMessageCannotCreateBackup);
      return;
    case pc::FileResult::Step::kBackupRename: {
      // What stood in the way: a former backup that could not go, or not.
      const bool noFormerBackup = pc::IsNoSuchFile(io.TryOpen(backup));
      io.ReportFailure(word, noFormerBackup ? kMessageCannotCreateBackup : kMessageCannotEraseBackup);
      return;
    }
    default:
      io.ReportFailure(word, -1);
      return;
  }
}

}  // namespace

pc::FileResult SaveThroughTemporary(FileCalls& io, std::string_view name, bool makeBackup,
                                    const pc::ContentWriter& writeContent) {
  const std::string backup = makeBackup ? BackupName(name) : std::string();
  const pc::FileResult saved = pc::ReplaceFile(io.dos, name, writeContent, backup);
  if (!saved.Done()) ReportFailedStep(io, saved, backup);
  return saved;
}

void RemoveSaveLeftovers(FileCalls& io, std::string_view name) {
  pc::RemoveLeftovers(io.dos, name);
  pc::RemoveLeftovers(io.dos, BackupName(name));
}

}  // namespace editor
