// Start-up order, the main flow of menu and switch, and the program's end.
#include "switcher/program.h"

#include <cstdlib>

#include "switcher/command_line.h"
#include "switcher/editor_values.h"
#include "switcher/switcher.h"

namespace switcher {

bool IsColourDisplay(const pc::Video& video) { return video.EquipmentDisplay() == pc::kEquipment80x25Colour; }

void Switcher::StartUp(const std::vector<std::string>& parameters) {
  kit.Save_Screen(1);  // the screen as found, kept for the whole run
  kit.explodeDelay = kExplodeDelay;
  state.statusBoxOpen = false;
  state.colourDisplay = IsColourDisplay(pc.video);
  state.colourMode = state.colourDisplay;
  ParseCommandLine(parameters, state);
  // NO_COLOR set to any non-empty value acts like /M.
  if (NoColourRequested(pc.machine)) state.colourMode = false;
  state.colours = SetColours(state.colourMode);
  editorSession.emplace(pc, critical, EditorValuesOf(state), EditorSettingsOf(pc.machine));
  state.rootDir = std::string(1, '\\');  // the root of the current drive
  kit.Cursor_Hide();
  driveLock.emplace(pc.dos, state.rootDir, pc::DosLockMode::kExclusive);
  if (driveLock->Refused()) RefuseBusyDrive();
  LoadMenu();
  TakeCriticalError();  // a failed load has been reported by LoadMenu
  DrawSelectionMenu();
  FinishInterruptedSwitch();
  TakeCriticalError();  // what finishing met is in the status box
}

void Switcher::RunMenu() {
  do {
    state.switchFailed = false;
    state.selectedItem = MainMenu();
    SwitchConfiguration(state.selectedItem, state.switchFailed);
    TakeCriticalError();  // a failed switch has been reported by its status box
  } while (state.switchFailed);
  ExitProgram();
}

void Switcher::ExitProgram(int status, std::string_view failure) {
  for (int i = 0; i < 3; ++i) kit.Drop_Window();
  kit.Cursor_Line();
  kit.Fill_Area(1, 1, 80, 25, kWhite, kBlack);
  pc.machine.ConsoleWrite(std::string(kFarewell) + "\n\n");
  if (!failure.empty()) pc.machine.ConsoleWrite("bootflip: " + std::string(failure) + "\n");
  pc.machine.Exit(status);
  std::abort();  // Exit never returns
}

void Switcher::RefuseBusyDrive() {
  ErrorBox(kDriveInUseMessage, kDriveInUseNote);
  PressAKeyToExit(kDriveInUseStatus, kDriveInUseMessage);
}

void Switcher::Reboot(std::string_view restartNotice) {
  pc.dos.DiskReset();
  pc.machine.WarmReboot(restartNotice);
  std::abort();  // a reboot never returns
}

}  // namespace switcher

void RunBootFlip(pc::Pc& pc, const std::vector<std::string>& parameters) {
  switcher::Switcher bootFlip(pc);
  bootFlip.StartUp(parameters);
  bootFlip.RunMenu();
}
