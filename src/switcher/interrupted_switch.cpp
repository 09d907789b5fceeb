/*
 * Finishes, at start-up, a switch whose journal is still on the disk, or keeps a journal it cannot
 * use aside, then clears scratch files. The entry point first collects the file names a switch
 * replaces, then has the journal read and matched against the list. A journal that fits leads to
 * an installation of its item; one that does not leads to a comparison of the live files with the
 * current entry's pair, which is installed only when they differ. The result travels back in a
 * StartUpRecovery, and the list in memory changes only when the switch is finished.
 */
#include "switcher/interrupted_switch.h"

#include <vector>

#include "pc/files/dos_files.h"
#include "pc/files/scratch_files.h"
#include "switcher/menu_file_io.h"
#include "switcher/previous_copy.h"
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

  // Number and extension must both match: a journal for item 2 with GAM does not fit a list whose
  // entry 2 is DOS. The bound is tested first because Entry does not check its index.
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
      // The live files match no known pair and could not be replaced, so the caller must not save
      // them back.
      recovery.liveFilesTrusted = false;
      recovery.note = keptNote + "; " + outcome.message;
      return recovery;
    }
    // Only the kind changes; the message set above still tells what was wrong with the journal.
    recovery.kind = StartUpRecovery::Kind::kPutBack;
    recovery.item = list.current;
    recovery.note = keptNote + "; installed pair put back";
    return recovery;
  }

  InstallOutcome outcome = installer.Install(list, journal.item, InstallSteps{false, false});
  if (outcome.installed) {
    recovery.kind = StartUpRecovery::Kind::kFinished;
    recovery.item = journal.item;
    // The cast loses nothing, since item is at most count, itself 16 bits wide.
    list.current = static_cast<std::int16_t>(journal.item);
    return recovery;
  }
  recovery.kind = StartUpRecovery::Kind::kNotFinished;
  recovery.message = outcome.message;
  recovery.note = outcome.unfinished ? std::string(kUnfinishedNote) : "The interrupted switch was undone";
  recovery.liveFilesTrusted = !outcome.unfinished;
  return recovery;
}

// The files a switch replaces: the live pair, the menu file, the journal,
// and the stored pair of the configuration installed and its kept copies
// (the save-back).
std::vector<std::string> FilesASwitchReplaces(ConfigInstaller& installer, const ConfigMenu& list) {
  const std::string& dir = installer.ProgramDir();
  const std::string& root = installer.RootDir();
  std::vector<std::string> names = {root + "CONFIG.SYS", root + "AUTOEXEC.BAT", dir + std::string(kMenuFileName),
                                    dir + std::string(kJournalFileName)};
  // A current number outside the list has no stored pair, and Entry would index past the array.
  if (list.current >= 1 && list.current <= list.count) {
    const std::string& extension = list.Entry(list.current).extension;
    for (std::string_view stem : {"CONFIG.", "AUTOEXEC."}) {
      names.push_back(dir + std::string(stem) + extension);
      names.push_back(dir + PreviousName(stem, extension));
    }
  }
  return names;
}

}  // namespace

// The names are taken before the recovery because finishing changes list.current: with current 1
// and a journal for item 3, they must be those of entry 1. The clearing runs on each outcome, even
// without a journal.
StartUpRecovery DealWithInterruptedSwitch(ConfigInstaller& installer, ConfigMenu& list) {
  // The installed pair as the menu file named it when the run was cut off.
  const std::vector<std::string> replaced = FilesASwitchReplaces(installer, list);
  StartUpRecovery recovery = FinishOrKeepAside(installer, list);
  for (const std::string& name : replaced) pc::RemoveLeftovers(installer.Dos(), name);
  return recovery;
}

}  // namespace switcher
