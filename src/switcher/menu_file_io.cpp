#include "switcher/menu_file_io.h"

#include <array>

namespace switcher {

MenuRead ReadMenuFile(pc::Dos& dos, const std::string& programDir, ConfigMenu& list) {
  pc::DosHandle handle = -1;
  if (dos.Open(programDir + std::string(kMenuFileName), handle) != pc::kDosOk) return MenuRead::kCannotOpen;
  // One byte more than a record, so that a longer file shows as damaged.
  std::string bytes;
  std::array<char, kMenuRecordSize + 1> buffer;
  while (bytes.size() <= kMenuRecordSize) {
    std::uint16_t got = 0;
    auto wanted = static_cast<std::uint16_t>(buffer.size() - bytes.size());
    if (dos.Read(handle, buffer.data(), wanted, got) != pc::kDosOk || got == 0) break;
    bytes.append(buffer.data(), got);
  }
  dos.Close(handle);  // nothing was written; a failing close changes nothing
  std::optional<ConfigMenu> read = DecodeMenuRecord(bytes);
  if (!read) return MenuRead::kDamaged;
  list = *read;
  return MenuRead::kLoaded;
}

std::optional<std::string> FreeDamagedMenuName(pc::Dos& dos, const std::string& programDir) {
  for (int n = 0; n < kDamagedMenuNames; ++n) {
    std::string name = DamagedMenuFileName(n);
    pc::DosHandle handle = -1;
    int opened = dos.Open(programDir + name, handle);
    if (opened == pc::kDosOk) dos.Close(handle);
    dos.TakeIoResult();
    // Only a name that certainly names no file is free; a file that cannot
    // be opened (read-only, say) is there all the same.
    if (opened == pc::kDosFileNotFound) return name;
  }
  return std::nullopt;
}

ReplaceOutcome WriteMenuFile(pc::Dos& dos, const std::string& programDir, const ConfigMenu& list,
                             std::int16_t current) {
  MenuRecord record = EncodeMenuRecord(list, current);
  return pc::ReplaceFile(dos, programDir, kMenuFileName,
                         [&](pc::DosHandle handle) { return pc::WriteAll(dos, handle, record.data(), record.size()); });
}

}  // namespace switcher
