#include "editor/io/backup_name.h"

#include "editor/store/path_utilities.h"
#include "pc/dos_files.h"
#include "pc/dos_path.h"

namespace editor {
namespace {

constexpr std::string_view kBackupExtension = "BAK";
constexpr std::string_view kOtherTemporary = "BOOTFLIP.$$$";  // when the file itself is the temporary one

}  // namespace

std::string BackupName(std::string_view name) {
  int dotPos = 0;
  if (FindExtension(name, dotPos)) return std::string(name.substr(0, static_cast<std::size_t>(dotPos))) + std::string(kBackupExtension);
  return std::string(name) + "." + std::string(kBackupExtension);
}

bool IsBackupName(std::string_view name) { return pc::UpperDos(BackupName(name)) == pc::UpperDos(name); }

std::string TemporaryNameFor(std::string_view name) {
  const std::size_t cut = name.find_last_of("\\:");
  const std::string_view folder = cut == std::string_view::npos ? std::string_view{} : name.substr(0, cut + 1);
  const std::string_view own = cut == std::string_view::npos ? name : name.substr(cut + 1);
  const std::string_view temporary = pc::UpperDos(own) == pc::kTemporaryName ? kOtherTemporary : pc::kTemporaryName;
  return std::string(folder) + std::string(temporary);
}

}  // namespace editor
