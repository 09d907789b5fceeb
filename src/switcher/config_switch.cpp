// The menu's switch: the chosen configuration is installed (config_install.h)
// with each step in the status box, and the machine restarts; a failure is
// reported there and the menu runs again. At start-up a switch that an
// earlier run left unfinished is finished first.
#include "switcher/config_switch.h"

#include "switcher/boxes.h"
#include "switcher/file_stamp.h"
#include "switcher/interrupted_switch.h"
#include "switcher/look_keys.h"
#include "switcher/menu_dialogs.h"
#include "switcher/previous_copy.h"
#include "switcher/program.h"
#include "switcher/stale_menu.h"

namespace switcher {

namespace {

constexpr std::string_view kNothingSavedBack = "Installed entry was erased: nothing saved back";

// The first switch after the list was made in this run: when the pair
// marked installed was on the drive before the list and is not the live
// files, the status box says that the live files replace it and where
// its old files are kept, and the user is asked to go on.
bool ConfirmFirstSwitch(Switcher& sw) {
  sw.state.listCreated = false;
  const ConfigMenu& list = sw.state.list;
  const std::string& ext = list.Entry(list.current).extension;
  FileStamp ignored;
  const bool storedThere =
      ReadFileStamp(sw.pc.dos, sw.state.programDir + "CONFIG." + ext, ignored) == StampRead::kRead ||
      ReadFileStamp(sw.pc.dos, sw.state.programDir + "AUTOEXEC." + ext, ignored) == StampRead::kRead;
  const bool liveAreThePair = Installer(sw, [](std::string_view) {}).LiveFilesAre(list, list.current);
  if (!storedThere || liveAreThePair) return true;
  StatusBox(sw, "The live files replace CONFIG." + ext + ", AUTOEXEC." + ext,
            "Old ones kept as " + PreviousName("CONFIG.", ext) + ", " + PreviousName("AUTOEXEC.", ext));
  return AskYesNo(sw, "Go on") == 'Y';
}

}  // namespace

ConfigInstaller Installer(Switcher& sw, StepReport report) {
  return ConfigInstaller(sw.pc.dos, sw.pc.machine, sw.state.programDir, sw.state.rootDir, std::move(report));
}

void SwitchConfiguration(Switcher& sw, int item, bool& failed) {
  const ConfigMenu& list = sw.state.list;
  if (item == 0 || item == list.current) return;
  ConfigMenu onDisk;
  if (const MenuCheck check = CheckMenuFile(sw, onDisk); check != MenuCheck::kUnchanged) {
    ShowMenuReadAgain(sw, check, onDisk);
    failed = true;
    return;
  }
  if (sw.state.listCreated && !ConfirmFirstSwitch(sw)) {
    failed = true;
    return;
  }
  if (!ConfirmSwitch(sw, item)) {
    failed = true;  // the menu runs again, nothing changed
    return;
  }
  // With the installed entry erased, the live files are no pair's: each
  // step says that nothing is saved back.
  const std::string_view note = sw.state.installedErased ? kNothingSavedBack : "";
  ConfigInstaller installer = Installer(sw, [&sw, note](std::string_view step) { StatusBox(sw, step, note); });
  InstallOutcome outcome =
      installer.Install(list, item, InstallSteps{sw.state.liveFilesTrusted && !sw.state.installedErased, true});
  if (outcome.installed) {
    StatusBox(sw, "Issuing Re-Boot", note);
    Reboot(sw.pc, RestartNotice(list, item));
  }
  // Undone, the live files are the installed pair again.
  sw.state.liveFilesTrusted = !outcome.unfinished;
  std::string_view failureNote = outcome.unfinished ? kUnfinishedNote : "";
  if (outcome.menuNotWritten) ReportMenuWriteFailure(sw, outcome.menuWrite, failureNote);
  StatusBox(sw, outcome.message, failureNote);
  failed = true;
}

void FinishInterruptedSwitch(Switcher& sw) {
  ConfigInstaller installer = Installer(sw, [&sw](std::string_view step) { StatusBox(sw, step, kFinishingNote); });
  StartUpRecovery recovery = DealWithInterruptedSwitch(installer, sw.state.list);
  switch (recovery.kind) {
    case StartUpRecovery::Kind::kNone:
      return;
    case StartUpRecovery::Kind::kFinished:
      StatusBox(sw, "Issuing Re-Boot", kFinishingNote);
      Reboot(sw.pc, RestartNotice(sw.state.list, recovery.item));
    case StartUpRecovery::Kind::kPutBack:
      StatusBox(sw, recovery.message, recovery.note);
      Reboot(sw.pc, RestartNotice(sw.state.list, recovery.item));
    case StartUpRecovery::Kind::kNotFinished:
    case StartUpRecovery::Kind::kDamaged:
      sw.state.liveFilesTrusted = recovery.liveFilesTrusted;
      StatusBox(sw, recovery.message, recovery.note);
      return;
  }
}

}  // namespace switcher
