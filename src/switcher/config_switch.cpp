// The menu's switch: the chosen configuration is installed (config_install.h)
// with each step in the status box, and the machine restarts; a failure is
// reported there and the menu runs again. At start-up a switch that an
// earlier run left unfinished is finished first.
#include "switcher/boxes.h"
#include "switcher/interrupted_switch.h"
#include "switcher/menu_dialogs.h"
#include "switcher/previous_copy.h"
#include "switcher/program.h"
#include "switcher/stale_menu.h"
#include "switcher/stamped_copy.h"
#include "switcher/switcher.h"

namespace switcher {

namespace {

constexpr std::string_view kNothingSavedBack = "Installed entry was erased: nothing saved back";

}  // namespace

ConfigInstaller Switcher::Installer(StepReport report) {
  return ConfigInstaller(pc.dos, pc.machine, state.programDir, state.rootDir, std::move(report));
}

void Switcher::SwitchConfiguration(int item, bool& failed) {
  const ConfigMenu& list = state.list;
  if (item == 0 || item == list.current) return;
  ConfigMenu onDisk;
  if (const MenuCheck check = CheckMenuFile(*this, onDisk); check != MenuCheck::kUnchanged) {
    ShowMenuReadAgain(*this, check, onDisk);
    failed = true;
    return;
  }
  if (state.listCreated && !ConfirmFirstSwitch()) {
    failed = true;
    return;
  }
  if (!ConfirmSwitch(item)) {
    failed = true;  // the menu runs again, nothing changed
    return;
  }
  // With the installed entry erased, the live files are no pair's: each
  // step says that nothing is saved back.
  const std::string_view note = state.installedErased ? kNothingSavedBack : "";
  ConfigInstaller installer = Installer([this, note](std::string_view step) { StatusBox(*this, step, note); });
  InstallOutcome outcome =
      installer.Install(list, item, InstallSteps{state.liveFilesTrusted && !state.installedErased, true});
  if (outcome.installed) {
    StatusBox(*this, "Issuing Re-Boot", note);
    Reboot(pc, RestartNotice(list, item));
  }
  // Undone, the live files are the installed pair again.
  state.liveFilesTrusted = !outcome.unfinished;
  std::string_view failureNote = outcome.unfinished ? kUnfinishedNote : "";
  if (outcome.menuNotWritten) ReportMenuWriteFailure(*this, outcome.menuWrite, failureNote);
  StatusBox(*this, outcome.message, failureNote);
  failed = true;
}

bool Switcher::ConfirmFirstSwitch() {
  state.listCreated = false;
  const ConfigMenu& list = state.list;
  const std::string& ext = list.Entry(list.current).extension;
  FileStamp ignored;
  const bool storedThere =
      ReadFileStamp(pc.dos, state.programDir + "CONFIG." + ext, ignored) == StampRead::kRead ||
      ReadFileStamp(pc.dos, state.programDir + "AUTOEXEC." + ext, ignored) == StampRead::kRead;
  const bool liveAreThePair = Installer([](std::string_view) {}).LiveFilesAre(list, list.current);
  TakeCriticalError(*this);
  if (!storedThere || liveAreThePair) return true;
  StatusBox(*this, "The live files replace CONFIG." + ext + ", AUTOEXEC." + ext,
            "Old ones kept as " + PreviousName("CONFIG.", ext) + ", " + PreviousName("AUTOEXEC.", ext));
  return AskYesNo(*this, "Go on") == 'Y';
}

void Switcher::FinishInterruptedSwitch() {
  ConfigInstaller installer = Installer([this](std::string_view step) { StatusBox(*this, step, kFinishingNote); });
  StartUpRecovery recovery = DealWithInterruptedSwitch(installer, state.list);
  switch (recovery.kind) {
    case StartUpRecovery::Kind::kNone:
      return;
    case StartUpRecovery::Kind::kFinished:
      StatusBox(*this, "Issuing Re-Boot", kFinishingNote);
      Reboot(pc, RestartNotice(state.list, recovery.item));
    case StartUpRecovery::Kind::kPutBack:
      StatusBox(*this, recovery.message, recovery.note);
      Reboot(pc, RestartNotice(state.list, recovery.item));
    case StartUpRecovery::Kind::kNotFinished:
    case StartUpRecovery::Kind::kDamaged:
      state.liveFilesTrusted = recovery.liveFilesTrusted;
      StatusBox(*this, recovery.message, recovery.note);
      return;
  }
}

}  // namespace switcher
