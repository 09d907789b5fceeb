// Loading the menu file at start-up, creating a new one, and saving the list.
#include <cstdlib>

#include "switcher/menu_file_io.h"
#include "switcher/switcher.h"

namespace switcher {

std::string Switcher::ShownDir() const { return switcher::ShownDir(state.programDir); }

std::string Switcher::MenuFileName() const { return state.programDir + std::string(kMenuFileName); }

void Switcher::LoadMenu() {
  MenuRead read = ReadMenuFile(pc.dos, state.programDir, state.list);
  if (read == MenuRead::kLoaded) return;

  const std::string shownName = ShownDir() + std::string(kMenuFileName);
  // A damaged file is kept under a name of its own, never over an earlier one;
  // the box says where before the user answers.
  std::optional<std::string> keptName;
  if (read == MenuRead::kDamaged) {
    keptName = FreeDamagedMenuName(pc.dos, state.programDir);
    ErrorBox("Damaged " + shownName, keptName ? "Create New keeps it as " + ShownDir() + *keptName
                                                : "Cannot keep it: BootFlip.BAD to BootFlip.BA9 are taken");
  } else {
    ErrorBox("Cannot Locate " + shownName);
  }
  char answer = AskYesNo("Create New");
  kit.Drop_Window();
  if (answer == 'N') ExitProgram();

  const bool kept = keptName && pc.dos.Rename(MenuFileName(), state.programDir + *keptName) == pc::kDosOk;
  if (read == MenuRead::kDamaged && !kept) {
    ErrorBox("Cannot Write The New " + shownName);
    PressAKeyToExit();
  }
  CreateMenu();
  ReadMenuFile(pc.dos, state.programDir, state.list);  // on failure the list stays as saved
}

void Switcher::CreateMenu() {
  pc::DosHandle handle = -1;
  bool created = pc.dos.Create(MenuFileName(), handle) == pc::kDosOk;
  if (created) created = pc.dos.Close(handle) == pc::kDosOk;
  if (!created) {
    ErrorBox("Cannot Write The New " + ShownDir() + std::string(kMenuFileName));
    PressAKeyToExit();
  }
  state.list = ConfigMenu{};
  kit.Escape_Allowed(true);
  bool aborted = false;
  EditForm(state.list, aborted);
  if (aborted) {
    pc.dos.Erase(MenuFileName());
    ExitProgram();
  }
}

void Switcher::SaveMenu(const ConfigMenu& list, std::int16_t current) {
  StatusBox("Updating menu configuration file");
  ReplaceOutcome outcome = WriteMenuFile(pc.dos, state.programDir, list, current);
  // A critical error that DOS let pass as a success still means the file
  // may not be on the disk.
  if (TakeCriticalError() && outcome.Done()) outcome = {ReplaceOutcome::Kind::kWriteFailed, pc::kDosWriteFailed};
  if (!outcome.Done()) ReportMenuWriteFailure(outcome);
}

void Switcher::ReportMenuWriteFailure(const ReplaceOutcome& outcome, std::string_view note) {
  if (outcome.kind == ReplaceOutcome::Kind::kCreateFailed) {
    ErrorBox("Cannot Write The New " + ShownDir() + std::string(kMenuFileName));
    if (!note.empty()) kit.Put_Text(11, 15, Colour(kErrorText), Colour(kErrorBackground), note);
    PressAKeyToExit();
  }
  // A failed write: a fatal error with the I/O result code as exit code.
  int code = outcome.code != pc::kDosOk ? outcome.code : pc::kDosWriteFailed;
  pc.machine.ConsoleWrite("Fatal error " + std::to_string(code) + ": cannot write " + MenuFileName() + "\n");
  if (!note.empty()) pc.machine.ConsoleWrite(std::string(note) + "\n");
  pc.machine.Exit(code);
  std::abort();  // Exit never returns
}

}  // namespace switcher
