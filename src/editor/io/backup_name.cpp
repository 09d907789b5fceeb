/*
 * Forms a file's backup name, and recognises a backup by comparing a name with its own backup name
 * in DOS upper case.
 */
#include "editor/io/backup_name.h"

#include "editor/store/path_utilities.h"
#include "pc/names/dos_path.h"

namespace editor {
namespace {

constexpr std::string_view kBackupExtension = "BAK";

}  // namespace

std::string BackupName(std::string_view name) {
  int dotPos = 0;
  // dotPos serves as a length that includes the dot: for X.Y.Z it is 4, keeping "X.Y." before BAK.
  if (FindExtension(name, dotPos)) return std::string(name.substr(0, static_cast<std::size_t>(dotPos))) + std::string(kBackupExtension);
  return std::string(name) + "." + std::string(kBackupExtension);
}

bool IsBackupName(std::string_view name) { return pc::UpperDos(BackupName(name)) == pc::UpperDos(name); }

}  // namespace editor
