#include "switcher/interrupted_switch.h"

#include "pc/dos_files.h"
#include "switcher/menu_file_io.h"
#include "switcher/switch_journal.h"

namespace switcher {

namespace {

StartUpRecovery FinishOrKeepAside(ConfigInstaller& installer, ConfigMenu& list) {
  pc::Dos& dos = installer.Dos();
  const std::string& dir = installer.ProgramDir();
  const std::string shownJournal = ShownDir(dir) + std::string(kJournalFileName);
  StartUpRecovery recovery;
  SwitchJournal journal;
  JournalRead read = ReadJournal(dos, dir, journal);
  if (read == JournalRead::kNone) return recovery;

  bool fits = read == JournalRead::kRead && journal.item <= list.count &&
              SameExtension(list.Entry(journal.item).extension, journal.extension);
  if (!fits) {
    std::optional<std::string> kept = KeepJournalAside(dos, dir);
    recovery.kind = StartUpRecovery::Kind::kDamaged;
    recovery.message = read == JournalRead::kRead ? "Switch journal does not fit the list" : "Damaged " + shownJournal;
    const std::string keptNote = kept ? "Kept as " + *kept : "It cannot be kept aside";
    if (installer.LiveFilesAre(list, list.current)) {
      recovery.note = keptNote + "; nothing was changed";
      return recovery;
    }
    InstallOutcome outcome = installer.Install(list, list.current, InstallSteps{false, false});
    if (!outcome.installed) {
      recovery.liveFilesTrusted = false;
      recovery.note = keptNote + "; " + outcome.message;
      return recovery;
    }
    recovery.kind = StartUpRecovery::Kind::kPutBack;
    recovery.item = list.current;
    recovery.note = keptNote + "; installed pair put back";
    return recovery;
  }

  InstallOutcome outcome = installer.Install(list, journal.item, InstallSteps{false, false});
  if (outcome.installed) {
    recovery.kind = StartUpRecovery::Kind::kFinished;
    recovery.item = journal.item;
    list.current = static_cast<std::int16_t>(journal.item);
    return recovery;
  }
  recovery.kind = StartUpRecovery::Kind::kNotFinished;
  recovery.message = outcome.message;
  recovery.note = outcome.unfinished ? std::string(kUnfinishedNote) : "The interrupted switch was undone";
  recovery.liveFilesTrusted = !outcome.unfinished;
  return recovery;
}

}  // namespace

StartUpRecovery DealWithInterruptedSwitch(ConfigInstaller& installer, ConfigMenu& list) {
  StartUpRecovery recovery = FinishOrKeepAside(installer, list);
  for (const std::string& dir : {installer.ProgramDir(), installer.RootDir()})
    installer.Dos().Erase(dir + std::string(pc::kTemporaryName));  // usually not there
  return recovery;
}

}  // namespace switcher
