// Installing a configuration: the live CONFIG.SYS and AUTOEXEC.BAT are
// saved back into the installed pair when they changed, the chosen pair is
// copied over them, the menu file records the choice, and the machine
// restarts. Every step that fails leaves the files consistent: the live
// files always belong to the configuration the menu file names.
#include "switcher/menu_file_io.h"
#include "switcher/stamped_copy.h"
#include "switcher/switcher.h"

namespace switcher {

namespace {

struct StartupFile {
  std::string_view liveName;    // in rootDir
  std::string_view storedStem;  // in programDir, followed by the extension
};

constexpr StartupFile kStartupFiles[] = {{"CONFIG.SYS", "CONFIG."}, {"AUTOEXEC.BAT", "AUTOEXEC."}};

std::string StoredName(const StartupFile& file, const std::string& extension) {
  return std::string(file.storedStem) + extension;
}

}  // namespace

void Switcher::SwitchConfiguration(int item, bool& failed) {
  const ConfigMenu& list = state.list;
  if (item == 0 || item == list.current) return;
  const std::string& dir = state.programDir;
  const std::string& root = state.rootDir;
  const std::string& installedExt = list.Entry(list.current).extension;
  const std::string& chosenExt = list.Entry(item).extension;
  auto fail = [&](const std::string& message) {
    StatusBox(message);
    failed = true;
  };

  // Nothing is touched unless the chosen pair can be read and the menu file written.
  for (const StartupFile& file : kStartupFiles) {
    if (!CanOpen(pc.dos, dir + StoredName(file, chosenExt)))
      return fail("Cannot locate " + dir + StoredName(file, chosenExt));
  }
  if (!CanOpen(pc.dos, MenuFileName()))
    return fail("Cannot Write The New " + ShownDir() + std::string(kMenuFileName));

  // A live file that differs in size or stamp from its stored copy is saved
  // back; every stamp is read before anything is copied.
  bool liveExisted[2] = {false, false};
  bool saveBack[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    const StartupFile& file = kStartupFiles[i];
    const std::string storedName = StoredName(file, installedExt);
    const std::string liveName = std::string(file.liveName);
    FileStamp stored;
    FileStamp live;
    StampRead storedRead = ReadFileStamp(pc.dos, dir + storedName, stored);
    StampRead liveRead = ReadFileStamp(pc.dos, root + liveName, live);
    if (storedRead == StampRead::kFailed) return fail("Cannot update " + dir + storedName);
    if (liveRead == StampRead::kFailed) return fail("Cannot update " + root + liveName);
    liveExisted[i] = liveRead == StampRead::kRead;
    saveBack[i] = liveExisted[i] && !(storedRead == StampRead::kRead && stored == live);
  }
  for (int i = 0; i < 2; ++i) {
    if (!saveBack[i]) continue;
    const StartupFile& file = kStartupFiles[i];
    const std::string storedName = StoredName(file, installedExt);
    StatusBox("Updating " + dir + storedName);
    if (CopyFileStamped(pc.dos, root, file.liveName, dir, storedName) != CopyResult::kDone)
      return fail("Cannot update " + dir + storedName);
  }

  // Puts the first n live files back as the installed pair holds them.
  auto rollBack = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const StartupFile& file = kStartupFiles[i];
      if (liveExisted[i])
        CopyFileStamped(pc.dos, dir, StoredName(file, installedExt), root, file.liveName);
      else
        pc.dos.Erase(root + std::string(file.liveName));
    }
  };

  for (int i = 0; i < 2; ++i) {
    const StartupFile& file = kStartupFiles[i];
    StatusBox("Updating " + std::string(file.liveName) + " file");
    CopyResult copied = CopyFileStamped(pc.dos, dir, StoredName(file, chosenExt), root, file.liveName);
    if (copied == CopyResult::kDone) continue;
    rollBack(i);
    if (copied == CopyResult::kSourceMissing)
      return fail("Cannot locate " + dir + StoredName(file, chosenExt));
    return fail("Cannot update " + root + std::string(file.liveName));
  }

  StatusBox("Updating menu configuration file");
  ReplaceOutcome saved = WriteMenuFile(pc.dos, dir, list, static_cast<std::int16_t>(item));
  if (!saved.Done()) {
    rollBack(2);
    ReportMenuWriteFailure(saved);
  }
  StatusBox("Issuing Re-Boot");
  const ConfigEntry& installed = list.Entry(item);
  Reboot("BootFlip installed configuration " + std::to_string(item) + ", " + installed.extension + " (" +
         installed.description + "): restart the machine to start with it.");
}

}  // namespace switcher
