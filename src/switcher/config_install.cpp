#include "switcher/config_install.h"

#include <optional>
#include <utility>

#include "switcher/file_stamp.h"
#include "switcher/menu_file_io.h"
#include "switcher/previous_copy.h"
#include "switcher/switch_journal.h"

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

std::string RestartNotice(const ConfigMenu& list, int item) {
  const ConfigEntry& installed = list.Entry(item);
  return "BootFlip installed configuration " + std::to_string(item) + ", " + installed.extension + " (" +
         installed.description + "): restart the machine to start with it.";
}

ConfigInstaller::ConfigInstaller(pc::Dos& dos, pc::Machine& machine, std::string programDir, std::string rootDir,
                                 StepReport report)
    : dos_(dos),
      machine_(machine),
      programDir_(std::move(programDir)),
      rootDir_(std::move(rootDir)),
      report_(std::move(report)) {}

bool ConfigInstaller::LiveFilesAre(const ConfigMenu& list, int item) {
  for (const StartupFile& file : kStartupFiles) {
    FileStamp live;
    FileStamp stored;
    if (ReadFileStamp(dos_, rootDir_ + std::string(file.liveName), live) != StampRead::kRead ||
        ReadFileStamp(dos_, programDir_ + StoredName(file, list.Entry(item).extension), stored) != StampRead::kRead ||
        !(live == stored))
      return false;
  }
  return true;
}

InstallOutcome ConfigInstaller::Install(const ConfigMenu& list, int item, InstallSteps steps) {
  const std::string& dir = programDir_;
  const std::string& root = rootDir_;
  const std::string& installedExt = list.Entry(list.current).extension;
  const std::string& chosenExt = list.Entry(item).extension;
  InstallOutcome outcome;
  // Before anything is written, a journal that is there (finishing) stays.
  outcome.unfinished = !steps.writeJournal;
  auto fail = [&](std::string message) {
    outcome.message = std::move(message);
    return outcome;
  };

  // Nothing is touched unless the chosen pair can be read, and the menu file
  // and the live files written.
  for (const StartupFile& file : kStartupFiles) {
    if (!CanRead(dos_, dir + StoredName(file, chosenExt)))
      return fail("Cannot locate " + dir + StoredName(file, chosenExt));
  }
  const pc::FileAccess menuAccess = pc::ProbeFile(dos_, dir + std::string(kMenuFileName));
  if (menuAccess != pc::FileAccess::kWritable)
    return fail(MenuWriteMessage(dir, menuAccess == pc::FileAccess::kReadOnly));
  // A file to be replaced must be one that could be written.
  auto replaceable = [&](const std::string& name) -> std::optional<std::string> {
    switch (pc::ProbeFile(dos_, name)) {
      case pc::FileAccess::kReadOnly:
        return ReadOnlyNote(name);
      case pc::FileAccess::kRefused:
        return "Cannot update " + name;
      default:
        return std::nullopt;
    }
  };
  for (const StartupFile& file : kStartupFiles) {
    if (auto refused = replaceable(root + std::string(file.liveName))) return fail(*refused);
  }

  // A live file that differs in size or stamp from its stored copy is saved
  // back; every stamp is read before anything is copied.
  bool liveExisted[2] = {false, false};
  bool storedExisted[2] = {false, false};
  bool saveBack[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    const StartupFile& file = kStartupFiles[i];
    const std::string storedName = StoredName(file, installedExt);
    const std::string liveName = std::string(file.liveName);
    FileStamp stored;
    FileStamp live;
    StampRead storedRead = steps.saveBack ? ReadFileStamp(dos_, dir + storedName, stored) : StampRead::kMissing;
    StampRead liveRead = ReadFileStamp(dos_, root + liveName, live);
    if (storedRead == StampRead::kFailed) return fail("Cannot update " + dir + storedName);
    if (liveRead == StampRead::kFailed) return fail("Cannot update " + root + liveName);
    liveExisted[i] = liveRead == StampRead::kRead;
    storedExisted[i] = storedRead == StampRead::kRead;
    saveBack[i] = steps.saveBack && liveExisted[i] && !(storedRead == StampRead::kRead && stored == live);
    if (saveBack[i]) {
      if (auto refused = replaceable(dir + storedName)) return fail(*refused);
    }
  }

  // From the first file written to the journal's erasure, a signal waits.
  pc::SignalHold hold(machine_);
  for (int i = 0; i < 2; ++i) {
    if (!saveBack[i]) continue;
    const StartupFile& file = kStartupFiles[i];
    const std::string storedName = StoredName(file, installedExt);
    // A stored file is never replaced without a copy of what it held.
    std::string step = "Updating " + dir + storedName;
    if (storedExisted[i] && !SameContent(dos_, root + std::string(file.liveName), dir + storedName)) {
      const std::string previous = PreviousName(file.storedStem, installedExt);
      if (!pc::CopyFileStamped(dos_, dir + storedName, dir + previous).Done())
        return fail("Cannot keep " + dir + storedName + " as " + previous);
      step += " (old: " + previous + ")";
    }
    report_(step);
    if (!pc::CopyFileStamped(dos_, root + std::string(file.liveName), dir + storedName).Done())
      return fail("Cannot update " + dir + storedName);
  }

  if (steps.writeJournal) {
    report_("Recording the switch in " + dir + std::string(kJournalFileName));
    if (!WriteJournal(dos_, dir, SwitchJournal{item, chosenExt}).Done())
      return fail("Cannot write " + dir + std::string(kJournalFileName));
  }
  outcome.unfinished = false;

  // Puts the live files back as the installed pair holds them and erases
  // the journal; false when any of it fails. When the live files were the
  // installed pair before (the save-back made sure), only the first n
  // changed; otherwise both are put back.
  auto rollBack = [&](int n) {
    if (!steps.saveBack) n = 2;
    bool undone = true;
    for (int i = 0; i < n; ++i) {
      const StartupFile& file = kStartupFiles[i];
      if (liveExisted[i]) {
        undone = pc::CopyFileStamped(dos_, dir + StoredName(file, installedExt), root + std::string(file.liveName))
                     .Done() &&
                 undone;
      } else {
        const pc::DosStatus erased = dos_.Erase(root + std::string(file.liveName));
        undone = (erased == pc::kDosOk || erased == pc::kDosFileNotFound) && undone;
      }
    }
    return undone && EraseJournal(dos_, dir) == pc::kDosOk;
  };

  for (int i = 0; i < 2; ++i) {
    const StartupFile& file = kStartupFiles[i];
    report_("Updating " + std::string(file.liveName) + " file");
    pc::FileResult copied = pc::CopyFileStamped(dos_, dir + StoredName(file, chosenExt), root + std::string(file.liveName));
    if (copied.Done()) continue;
    outcome.unfinished = !rollBack(i);
    if (copied.step == pc::FileResult::Step::kOpenSource) return fail("Cannot locate " + dir + StoredName(file, chosenExt));
    return fail("Cannot update " + root + std::string(file.liveName));
  }

  report_("Updating menu configuration file");
  pc::FileResult saved = WriteMenuFile(dos_, dir, list, static_cast<std::int16_t>(item));
  if (!saved.Done()) {
    outcome.unfinished = !rollBack(2);
    outcome.menuNotWritten = true;
    outcome.menuWrite = saved;
    return fail("Cannot Write The New " + ShownDir(dir) + std::string(kMenuFileName));
  }
  // A journal that cannot be erased only installs the same pair again at
  // the next start.
  EraseJournal(dos_, dir);
  outcome.installed = true;
  return outcome;
}

}  // namespace switcher
