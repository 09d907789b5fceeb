// Loading the menu file at start-up, creating a new one, and saving the list.
#include <cstdlib>

#include "switcher/boxes.h"
#include "switcher/menu_file_io.h"
#include "switcher/pair_scan.h"
#include "switcher/program.h"
#include "switcher/switcher.h"

namespace switcher {

std::string Switcher::ShownDir() const { return switcher::ShownDir(state.programDir); }

std::string Switcher::MenuFileName() const { return state.programDir + std::string(kMenuFileName); }

void Switcher::LoadMenu() {
  MenuRead read = ReadMenuFile(pc.dos, state.programDir, state.list);
  state.listOnDisk = state.list;
  if (read == MenuRead::kLoaded) return;

  const std::string shownName = ShownDir() + std::string(kMenuFileName);
  // A damaged file is kept under a name of its own, never over an earlier one;
  // the box says where before the user answers.
  std::optional<std::string> keptName;
  if (read == MenuRead::kDamaged) {
    keptName = FreeDamagedMenuName(pc.dos, state.programDir);
    ErrorBox(*this, "Damaged " + shownName,
             keptName ? "Create New keeps it as " + ShownDir() + *keptName
                      : "Cannot keep it: BootFlip.BAD to BootFlip.BA9 are taken");
  } else if (read == MenuRead::kNoFolder) {
    ErrorBox(*this, "Cannot Locate " + shownName, "Create New makes the folder " + ShownDir() + " first");
  } else {
    ErrorBox(*this, "Cannot Locate " + shownName);
  }
  char answer = AskYesNo(*this, "Create New");
  kit.Drop_Window();
  if (answer == 'N') ExitProgram(*this);

  if (read == MenuRead::kNoFolder) {
    if (int made = MakeProgramDir(); made != pc::kDosOk) {
      ErrorBox(*this, "Cannot Make The Folder " + ShownDir());
      PressAKeyToExit(*this, made, "cannot make the folder " + state.programDir);
    }
  }
  if (read == MenuRead::kDamaged) {
    const int renamed = keptName ? pc.dos.Rename(MenuFileName(), state.programDir + *keptName) : pc::kDosAccessDenied;
    pc.dos.TakeIoResult();
    if (renamed != pc::kDosOk) {
      ErrorBox(*this, MenuWriteMessage(state.programDir));
      PressAKeyToExit(*this, renamed, "cannot write " + MenuFileName());
    }
  }
  CreateMenu();
  ReadMenuFile(pc.dos, state.programDir, state.list);  // on failure the list stays as saved
  state.listOnDisk = state.list;
  state.listCreated = true;
}

void Switcher::CreateMenu() {
  pc::DosHandle handle = -1;
  int created = pc.dos.Create(MenuFileName(), handle);
  if (created == pc::kDosOk) created = pc.dos.Close(handle);
  pc.dos.TakeIoResult();
  if (created != pc::kDosOk) {
    ErrorBox(*this, MenuWriteMessage(state.programDir));
    PressAKeyToExit(*this, created, "cannot write " + MenuFileName());
  }
  // Pairs already in the directory fill the form: one entry each, "current"
  // the pair that is the live files (0, to be typed, when none is).
  state.list = ListFromPairs(pc.dos, state.programDir, state.rootDir);
  TakeCriticalError(*this);
  kit.Escape_Allowed(true);
  bool aborted = false;
  EditForm(state.list, aborted);
  if (aborted) {
    pc.dos.Erase(MenuFileName());
    ExitProgram(*this);
  }
}

int Switcher::MakeProgramDir() {
  // Each folder on the way, "\A" then "\A\B" for "\A\B\"; one that is
  // there already refuses, which only the last one's result tells apart.
  const std::string& dir = state.programDir;
  int result = pc::kDosOk;
  for (std::size_t at = dir.find('\\', 1); at != std::string::npos; at = dir.find('\\', at + 1)) {
    result = pc.dos.MakeDirectory(dir.substr(0, at));
    pc.dos.TakeIoResult();
  }
  return result;
}

void Switcher::SaveMenu(const ConfigMenu& list, std::int16_t current) {
  StatusBox(*this, "Updating menu configuration file");
  FileResult outcome = WriteMenuFile(pc.dos, state.programDir, list, current);
  // A critical error that DOS let pass as a success still means the file
  // may not be on the disk.
  if (TakeCriticalError(*this) && outcome.Done()) outcome = {FileResult::Step::kWrite, pc::kDosWriteFailed};
  if (outcome.Done()) {
    state.listOnDisk = list;
    state.listOnDisk.current = current;
    return;
  }
  // A file that is read-only is said to be so.
  if (pc::ProbeFile(pc.dos, MenuFileName()) == pc::FileAccess::kReadOnly) {
    ErrorBox(*this, MenuWriteMessage(state.programDir, true));
    PressAKeyToExit(*this, pc::kDosAccessDenied, "cannot write " + MenuFileName() + ": it is read-only");
  }
  ReportMenuWriteFailure(outcome);
}

void Switcher::ReportMenuWriteFailure(const FileResult& outcome, std::string_view note) {
  if (outcome.step == FileResult::Step::kCreate) {
    ErrorBox(*this, MenuWriteMessage(state.programDir), note);
    PressAKeyToExit(*this, outcome.code, "cannot write " + MenuFileName());
  }
  // A failed write: a fatal error with the I/O result code as exit code.
  int code = outcome.code != pc::kDosOk ? outcome.code : pc::kDosWriteFailed;
  pc.machine.ConsoleWrite("Fatal error " + std::to_string(code) + ": cannot write " + MenuFileName() + "\n");
  if (!note.empty()) pc.machine.ConsoleWrite(std::string(note) + "\n");
  pc.machine.Exit(code);
  std::abort();  // Exit never returns
}

}  // namespace switcher
