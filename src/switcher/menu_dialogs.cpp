// Loading the menu file at start-up, creating a new one, and saving the list.
#include "switcher/menu_dialogs.h"

#include <cstdlib>

#include "switcher/boxes.h"
#include "switcher/edit_form.h"
#include "switcher/menu_file_io.h"
#include "switcher/pair_scan.h"
#include "switcher/program.h"

namespace switcher {

namespace {

// programDir + "BootFlip.MNU".
std::string MenuFileName(const SwitcherState& state) { return state.programDir + std::string(kMenuFileName); }

// Makes the program directory, each missing folder of it in turn: 0 or
// the result code of making the last one.
int MakeProgramDir(pc::Dos& dos, const std::string& programDir) {
  // Each folder on the way, "\A" then "\A\B" for "\A\B\"; one that is
  // there already refuses, which only the last one's result tells apart.
  int result = pc::kDosOk;
  for (std::size_t at = programDir.find('\\', 1); at != std::string::npos; at = programDir.find('\\', at + 1)) {
    result = dos.MakeDirectory(programDir.substr(0, at)).code;
  }
  return result;
}

}  // namespace

void LoadMenu(Switcher& sw) {
  MenuRead read = ReadMenuFile(sw.pc.dos, sw.state.programDir, sw.state.list);
  sw.state.listOnDisk = sw.state.list;
  if (read == MenuRead::kLoaded) return;

  const std::string shownDir = ShownDir(sw.state.programDir);
  const std::string shownName = shownDir + std::string(kMenuFileName);
  // A damaged file is kept under a name of its own, never over an earlier one;
  // the box says where before the user answers.
  std::optional<std::string> keptName;
  if (read == MenuRead::kDamaged) {
    keptName = FreeDamagedMenuName(sw.pc.dos, sw.state.programDir);
    ErrorBox(sw, "Damaged " + shownName,
             keptName ? "Create New keeps it as " + shownDir + *keptName
                      : "Cannot keep it: BootFlip.BAD to BootFlip.BA9 are taken");
  } else if (read == MenuRead::kNoFolder) {
    ErrorBox(sw, "Cannot Locate " + shownName, "Create New makes the folder " + shownDir + " first");
  } else {
    ErrorBox(sw, "Cannot Locate " + shownName);
  }
  char answer = AskYesNo(sw, "Create New");
  sw.kit.Drop_Window();
  if (answer == 'N') ExitProgram(sw);

  if (read == MenuRead::kNoFolder) {
    if (int made = MakeProgramDir(sw.pc.dos, sw.state.programDir); made != pc::kDosOk) {
      ErrorBox(sw, "Cannot Make The Folder " + shownDir);
      PressAKeyToExit(sw, made, "cannot make the folder " + sw.state.programDir);
    }
  }
  if (read == MenuRead::kDamaged) {
    const int renamed = keptName ? sw.pc.dos.Rename(MenuFileName(sw.state), sw.state.programDir + *keptName).code
                                 : pc::kDosAccessDenied;
    if (renamed != pc::kDosOk) {
      ErrorBox(sw, MenuWriteMessage(sw.state.programDir));
      PressAKeyToExit(sw, renamed, "cannot write " + MenuFileName(sw.state));
    }
  }
  CreateMenu(sw);
  ReadMenuFile(sw.pc.dos, sw.state.programDir, sw.state.list);  // on failure the list stays as saved
  sw.state.listOnDisk = sw.state.list;
  sw.state.listCreated = true;
}

void CreateMenu(Switcher& sw) {
  pc::DosHandle handle = -1;
  int created = sw.pc.dos.Create(MenuFileName(sw.state), handle).code;
  if (created == pc::kDosOk) created = sw.pc.dos.Close(handle).code;
  if (created != pc::kDosOk) {
    ErrorBox(sw, MenuWriteMessage(sw.state.programDir));
    PressAKeyToExit(sw, created, "cannot write " + MenuFileName(sw.state));
  }
  // Pairs already in the directory fill the form: one entry each, "current"
  // the pair that is the live files (0, to be typed, when none is).
  sw.state.list = ListFromPairs(sw.pc.dos, sw.state.programDir, sw.state.rootDir);
  sw.kit.Escape_Allowed(true);
  bool aborted = false;
  EditForm(sw, sw.state.list, aborted);
  if (aborted) {
    sw.pc.dos.Erase(MenuFileName(sw.state));
    ExitProgram(sw);
  }
}

void SaveMenu(Switcher& sw, const ConfigMenu& list, std::int16_t current) {
  StatusBox(sw, "Updating menu configuration file");
  FileResult outcome = WriteMenuFile(sw.pc.dos, sw.state.programDir, list, current);
  // A critical error that DOS let pass as a success still means the file
  // may not be on the disk.
  if (outcome.critical && outcome.Done()) outcome = {FileResult::Step::kWrite, pc::kDosWriteFailed};
  if (outcome.Done()) {
    sw.state.listOnDisk = list;
    sw.state.listOnDisk.current = current;
    return;
  }
  // A file that is read-only is said to be so.
  if (pc::ProbeFile(sw.pc.dos, MenuFileName(sw.state)) == pc::FileAccess::kReadOnly) {
    ErrorBox(sw, MenuWriteMessage(sw.state.programDir, true));
    PressAKeyToExit(sw, pc::kDosAccessDenied, "cannot write " + MenuFileName(sw.state) + ": it is read-only");
  }
  ReportMenuWriteFailure(sw, outcome);
}

void ReportMenuWriteFailure(Switcher& sw, const FileResult& outcome, std::string_view note) {
  if (outcome.step == FileResult::Step::kCreate) {
    ErrorBox(sw, MenuWriteMessage(sw.state.programDir), note);
    PressAKeyToExit(sw, outcome.code, "cannot write " + MenuFileName(sw.state));
  }
  // A failed write: a fatal error with the I/O result code as exit code.
  int code = outcome.code != pc::kDosOk ? outcome.code : pc::kDosWriteFailed;
  sw.pc.machine.ConsoleWrite("Fatal error " + std::to_string(code) + ": cannot write " + MenuFileName(sw.state) + "\n");
  if (!note.empty()) sw.pc.machine.ConsoleWrite(std::string(note) + "\n");
  sw.pc.machine.Exit(code);
  std::abort();  // Exit never returns
}

}  // namespace switcher
