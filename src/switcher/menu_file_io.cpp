/*
 * Connects the menu record with the disk: reading sorts the outcomes the start-up dialog must tell
 * apart, and writing goes through a replace of the whole file. It also supplies the shortened
 * directory and the message texts for those dialogs.
 */
#include "switcher/menu_file_io.h"

#include "screenkit/screen_kit.h"

namespace switcher {

std::string ShownDir(const std::string& programDir) {
  using screenkit::ScreenKit;
  using screenkit::Side;
  return ScreenKit::Trim_Text(ScreenKit::Fit_Text(programDir, 15, Side::kRight), Side::kBoth);
}

std::string MenuWriteMessage(const std::string& programDir, bool readOnly) {
  return std::string(readOnly ? "Cannot Write The Read-Only " : "Cannot Write The New ") + ShownDir(programDir) +
         std::string(kMenuFileName);
}

MenuRead ReadMenuFile(pc::Dos& dos, const std::string& programDir, ConfigMenu& list, pc::DosCritical* critical) {
  // One byte more than a record, so that a longer file shows as damaged.
  pc::FileRead file = pc::ReadWholeFile(dos, programDir + std::string(kMenuFileName), kMenuRecordSize + 1);
  // Set before the first return, so the caller learns of a critical error on each outcome.
  if (critical != nullptr) *critical = file.critical;
  if (file.opened == pc::kDosPathNotFound) return MenuRead::kNoFolder;
  if (file.opened != pc::kDosOk) return MenuRead::kCannotOpen;
  std::optional<ConfigMenu> read = DecodeMenuRecord(file.bytes);
  if (!read) return MenuRead::kDamaged;
  // Reached only with a sound record; on other outcomes the caller's list keeps its contents.
  list = *read;
  return MenuRead::kLoaded;
}

// The name comes back without the directory, and nothing reserves it.
std::optional<std::string> FreeDamagedMenuName(pc::Dos& dos, const std::string& programDir) {
  for (int n = 0; n < kDamagedMenuNames; ++n) {
    std::string name = DamagedMenuFileName(n);
    if (pc::NameIsFree(dos, programDir + name)) return name;
  }
  return std::nullopt;
}

FileResult WriteMenuFile(pc::Dos& dos, const std::string& programDir, const ConfigMenu& list,
                             std::int16_t current) {
  // The writer below refers to this local record, so it must run before this function returns.
  MenuRecord record = EncodeMenuRecord(list, current);
  return pc::ReplaceFile(dos, programDir + std::string(kMenuFileName),
                         [&](pc::DosHandle handle) { return pc::WriteAll(dos, handle, record.data(), record.size()); });
}

}  // namespace switcher
