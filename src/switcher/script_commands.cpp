/*
 * Carries out one script command from lock to exit status. Run takes the drive lock, reads the
 * list, deals with an interrupted switch and then does the command, so the list is read only under
 * the lock. Add and Remove change a copy of the list and take it over once the menu file is
 * written. Recovery and Switch record what they installed in installed_, and a value other than 0
 * ends the run in a restart instead of a returned status.
 */
#include "switcher/script_commands.h"

#include <cstdlib>

#include "pc/charset.h"
#include "pc/names/dos_path.h"
#include "screenkit/screen_kit.h"
#include "switcher/command_line.h"
#include "switcher/config_install.h"
#include "switcher/drive_lock.h"
#include "switcher/interrupted_switch.h"
#include "switcher/menu_file_io.h"
#include "switcher/pair_check.h"
#include "switcher/pair_names.h"
#include "switcher/switch_journal.h"

namespace switcher {

namespace {

std::string Named(const ConfigMenu& list, int n) {
  return std::to_string(n) + " (" + list.Entry(n).extension + ")";
}

// A run of one command: its drive, its list and what it has to tell.
class ScriptRun {
 public:
  // Keeps references to all four arguments, so they must outlive the run. The parameters are
  // parsed here because Run needs the directories in state_ from its first step.
  ScriptRun(pc::Dos& dos, pc::Machine& machine, const ScriptCommand& command, const ScriptOutput& out)
      : dos_(dos), machine_(machine), command_(command), out_(out) {
    ParseCommandLine(command.parameters, state_);
  }

  int Run() {
    const bool list = command_.kind == ScriptCommand::Kind::kList;
    // Held until Run returns. A listing normally just reads, so a shared lock is enough for it.
    DriveLock lock(dos_, state_.rootDir, list ? pc::DosLockMode::kShared : pc::DosLockMode::kExclusive);
    // A journal left behind is finished, which writes: --list then needs
    // the drive to itself.
    if (!lock.Refused() && list && JournalLeft()) lock.MakeExclusive();
    // Tested after the change to exclusive, so a refusal at either step ends the run before the
    // list is read.
    if (lock.Refused()) {
      Fail(kDriveInUseMessage, kDriveInUseNote);
      return kDriveInUseStatus;
    }
    MenuRead read = ReadMenuFile(dos_, state_.programDir, state_.list);
    if (read != MenuRead::kLoaded) {
      Error(std::string(read == MenuRead::kDamaged ? "Damaged " : "Cannot Locate ") + state_.programDir +
                 std::string(kMenuFileName));
      return kScriptFailed;
    }
    int status = DealWithInterruptedRun();
    // A listing is printed even when recovery failed, and its status still tells of the failure.
    // The other commands run only with status 0.
    if (command_.kind == ScriptCommand::Kind::kList) {
      for (int n = 1; n <= state_.list.count; ++n) Line(ListLine(state_.list, n));
    } else if (status == 0 && command_.kind == ScriptCommand::Kind::kSwitch) {
      status = Switch();
    } else if (status == 0 && command_.kind == ScriptCommand::Kind::kAdd) {
      status = Add();
    } else if (status == 0 && command_.kind == ScriptCommand::Kind::kRemove) {
      status = Remove();
    }
    // A restart due from recovery also happens when the command after it failed; that command's
    // status is then not returned, though its messages are out.
    if (installed_ != 0) Restart();
    return status;
  }

 private:
  // The step callback captures this, so an installer must not outlive the ScriptRun it came from.
  ConfigInstaller Installer() {
    return ConfigInstaller(dos_, machine_, state_.programDir, state_.rootDir,
                           [this](std::string_view step) { Line(step); });
  }

  bool JournalLeft() {
    pc::DosFileState ignored;
    return dos_.FileState(state_.programDir + std::string(kJournalFileName), ignored) == pc::kDosOk;
  }

  // Messages are built as PC text and converted here and in Error, so a caller must not pass text
  // that is UTF-8 already.
  void Line(std::string_view text) { out_.line(pc::PcToUtf8(text)); }
  void Error(std::string_view text) { out_.error(pc::PcToUtf8(text)); }

  void Fail(std::string_view message, std::string_view note = "") {
    Error(message);
    if (!note.empty()) Error(note);
  }

  // A journal left behind is finished (and the restart becomes due); a
  // damaged one is reported and the command goes on.
  int DealWithInterruptedRun() {
    SwitcherState& s = state_;
    ConfigInstaller installer = Installer();
    StartUpRecovery recovery = DealWithInterruptedSwitch(installer, s.list);
    switch (recovery.kind) {
      case StartUpRecovery::Kind::kNone:
        return 0;
      case StartUpRecovery::Kind::kFinished:
        Line(std::string(kFinishingNote) + ": installed configuration " + Named(s.list, recovery.item));
        installed_ = recovery.item;
        return 0;
      case StartUpRecovery::Kind::kPutBack:
        Fail(recovery.message, recovery.note);
        // Files put back call for a restart just as a finished switch does, although the outcome
        // is reported as an error.
        installed_ = recovery.item;
        return 0;
      case StartUpRecovery::Kind::kNotFinished:
        // Kept for Switch, which passes it on to the installer.
        s.liveFilesTrusted = recovery.liveFilesTrusted;
        Fail(recovery.message, recovery.note);
        // The result 0 lets a switch, an addition or a removal go on after the message.
        return command_.kind == ScriptCommand::Kind::kList ? kScriptFailed : 0;
      case StartUpRecovery::Kind::kDamaged:
        s.liveFilesTrusted = recovery.liveFilesTrusted;
        Fail(recovery.message, recovery.note);
        return 0;
    }
    return 0;
  }

  int Switch() {
    const ConfigMenu& list = state_.list;
    int item = FindConfigByExt(list, pc::UpperDos(command_.extension));
    if (item == 0) {
      Fail("No configuration has the extension " + command_.extension);
      return kScriptFailed;
    }
    // Comes before the file check, so the installed configuration is neither checked nor installed
    // again, even with force.
    if (item == list.current) {
      Line("Configuration " + Named(list, item) + " is installed already");
      return 0;
    }
    // With force the check is not run at all, so its findings are not printed either.
    if (!command_.force && Refused(item)) return kScriptFailed;
    ConfigInstaller installer = Installer();
    InstallOutcome outcome = installer.Install(list, item, InstallSteps{state_.liveFilesTrusted, true});
    if (!outcome.installed) {
      Fail(outcome.message, outcome.unfinished ? kUnfinishedNote : "");
      return kScriptFailed;
    }
    installed_ = item;
    return 0;
  }

  // The entry whose extension is the command's, in any case; 0 for none.
  int EntryOfCommand() const {
    const ConfigMenu& list = state_.list;
    for (int n = 1; n <= list.count; ++n)
      if (pc::UpperDos(list.Entry(n).extension) == pc::UpperDos(command_.extension)) return n;
    return 0;
  }

  // Writes the changed list safely (a scratch file renamed over it).
  bool WriteList(const ConfigMenu& list) {
    FileResult outcome = WriteMenuFile(dos_, state_.programDir, list, list.current);
    if (outcome.Done()) return true;
    Fail("Cannot write " + state_.programDir + std::string(kMenuFileName) + ": the list is as it was");
    return false;
  }

  // A new last entry, with the edit form's rules: at most nine, one entry
  // per extension; the installed entry stays installed.
  int Add() {
    ConfigMenu list = state_.list;
    const std::string extension = pc::UpperDos(command_.extension);
    if (list.count >= kMaxConfigs) {
      Fail("The list holds nine configurations: remove one first");
      return kScriptFailed;
    }
    // Searches state_.list, which the copy still equals here, so the number fits both.
    if (int same = EntryOfCommand(); same != 0) {
      Fail("Configuration " + Named(list, same) + " has that extension already");
      return kScriptFailed;
    }
    const int n = list.count + 1;
    list.count = static_cast<std::int16_t>(n);
    list.Entry(n) = {command_.description, extension};
    if (!WriteList(list)) return kScriptFailed;
    state_.list = list;
    Line("Added configuration " + Named(list, n) + ": " + command_.description);
    // The entry is already written at this point: a missing file earns a notice and the status
    // stays 0.
    PairNames pair = StoredPair(state_.programDir, extension);
    for (const std::string* name : {&pair.config, &pair.autoexec})
      if (pc::NameIsFree(dos_, *name)) Line(*name + " does not exist yet");
    return 0;
  }

  // The entry taken out and the list closed up, the installed entry
  // followed; the installed entry itself is not taken out.
  int Remove() {
    ConfigMenu list = state_.list;
    const int n = EntryOfCommand();
    if (n == 0) {
      Fail("No configuration has the extension " + command_.extension);
      return kScriptFailed;
    }
    // Entry numbers start at 1, so a current of 0 never matches and any entry can be removed.
    if (n == list.current) {
      Fail("Configuration " + Named(list, n) + " is installed: install another first (--switch)");
      return kScriptFailed;
    }
    // Taken before the entries move, since entry n then holds its successor.
    const std::string removed = Named(list, n);
    // With four entries and n = 2, entry 3 moves to 2 and 4 to 3; then entry 4 is blanked and the
    // count becomes 3.
    for (int k = n; k < list.count; ++k) list.Entry(k) = list.Entry(k + 1);
    list.Entry(list.count) = ConfigEntry{};
    list.count = static_cast<std::int16_t>(list.count - 1);
    // With entry 2 removed, an installed entry 3 is now number 2, while an installed entry 1 keeps
    // its number. Equality was refused above.
    if (n < list.current) list.current = static_cast<std::int16_t>(list.current - 1);
    if (!WriteList(list)) return kScriptFailed;
    state_.list = list;
    Line("Removed configuration " + removed + "; its files are kept");
    return 0;
  }

  // A configuration whose files have an error is not installed: the
  // errors go to standard error.
  bool Refused(int item) {
    const ConfigMenu& list = state_.list;
    std::vector<Finding> errors = LineErrors(CheckPair(dos_, StoredPair(state_.programDir, list.Entry(item).extension)));
    if (errors.empty()) return false;
    for (const Finding& finding : errors) Error(FindingLine(finding));
    Fail("Configuration " + Named(list, item) + " has errors: not installed (--force installs it all the same)");
    return true;
  }

  [[noreturn]] void Restart() {
    // The buffers are flushed first, as a restart would lose writes still held in them.
    dos_.DiskReset();
    machine_.WarmReboot(RestartNotice(state_.list, installed_));
    std::abort();  // a reboot never returns
  }

  pc::Dos& dos_;
  pc::Machine& machine_;
  const ScriptCommand& command_;
  const ScriptOutput& out_;
  // Filled in stages: the parameters in the constructor, the list by ReadMenuFile,
  // liveFilesTrusted by recovery.
  SwitcherState state_;
  int installed_ = 0;  // the configuration installed in this run, 0 for none
};

}  // namespace

// Entry 2 with extension NET and description Office gives "2 NET * Office" when installed. With a
// current of 0 no line has the star.
std::string ListLine(const ConfigMenu& list, int n) {
  const ConfigEntry& entry = list.Entry(n);
  return std::to_string(n) + " " + screenkit::ScreenKit::Pad_Text(entry.extension, 3) + " " +
         (n == list.current ? "*" : "-") + " " + entry.description;
}

int RunScriptCommand(pc::Dos& dos, pc::Machine& machine, const ScriptCommand& command, const ScriptOutput& out) {
  return ScriptRun(dos, machine, command, out).Run();
}

}  // namespace switcher
