/*
 * Derives the names a save needs beside its target, working on the text of the name alone.
 * BackupName is the base of the other two: one compares its result with the name, the other keeps
 * the temporary names clear of it.
 */
#include "editor/io/backup_name.h"

#include "editor/store/path_utilities.h"
#include "pc/dos_files.h"
#include "pc/dos_path.h"

namespace editor {
namespace {

constexpr std::string_view kBackupExtension = "BAK";
// Names for the temporary files, the program's own first; a file that is
// itself called so (or whose backup is) makes the next ones serve.
constexpr std::array<std::string_view, 4> kTemporaries = {pc::kTemporaryName, "BOOTFLIP.$$$", "BOOTFLIP.$$B",
                                                          "BOOTFLIP.$$C"};

std::size_t FolderLength(std::string_view name) {
  // The colon counts too, so "C:A.TXT" gives 2 and the drive stays with the folder.
  const std::size_t cut = name.find_last_of("\\:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

}  // namespace

std::string BackupName(std::string_view name) {
  int dotPos = 0;
  if (FindExtension(name, dotPos)) return std::string(name.substr(0, static_cast<std::size_t>(dotPos))) + std::string(kBackupExtension);
  return std::string(name) + "." + std::string(kBackupExtension);
}

bool IsBackupName(std::string_view name) { return pc::UpperDos(BackupName(name)) == pc::UpperDos(name); }

std::array<std::string, 2> TemporaryNamesFor(std::string_view name) {
  const std::string_view folder = name.substr(0, FolderLength(name));
  // Upper-cased because the candidates are compared byte for byte.
  const std::string own = pc::UpperDos(name.substr(folder.size()));
  const std::string backup = BackupName(own);
  std::array<std::string, 2> names;
  std::size_t found = 0;
  for (std::string_view candidate : kTemporaries) {
    // The file and its backup can each rule out one of four differing candidates, which leaves the
    // two needed.
    if (found < names.size() && candidate != own && candidate != backup) {
      names[found++] = std::string(folder) + std::string(candidate);
    }
  }
  return names;
}

}  // namespace editor
