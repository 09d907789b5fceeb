// Start-up order, the main flow of menu and switch, and the program's end.
#include "switcher/program.h"

#include <cstdlib>

#include "switcher/boxes.h"
#include "switcher/command_line.h"
#include "switcher/config_switch.h"
#include "switcher/editor_values.h"
#include "switcher/menu_dialogs.h"
#include "switcher/selection_menu.h"

namespace switcher {

namespace {

constexpr int kExplodeDelay = 300;

// Another run holds the drive: says so, waits for a key and ends with
// kDriveInUseStatus, having touched no file.
[[noreturn]] void RefuseBusyDrive(Switcher& sw) {
  ErrorBox(sw, kDriveInUseMessage, kDriveInUseNote);
  PressAKeyToExit(sw, kDriveInUseStatus, kDriveInUseMessage);
}

}  // namespace

bool IsColourDisplay(const pc::Video& video) { return video.EquipmentDisplay() == pc::kEquipment80x25Colour; }

void StartUp(Switcher& sw, const std::vector<std::string>& parameters) {
  sw.kit.Save_Screen(1);  // the screen as found, kept for the whole run
  sw.kit.explodeDelay = kExplodeDelay;
  sw.state.statusBoxOpen = false;
  sw.state.colourDisplay = IsColourDisplay(sw.pc.video);
  sw.state.colourMode = sw.state.colourDisplay;
  ParseCommandLine(parameters, sw.state);
  // NO_COLOR set to any non-empty value acts like /M.
  if (NoColourRequested(sw.pc.machine)) sw.state.colourMode = false;
  sw.state.colours = SetColours(sw.state.colourMode);
  sw.editorSession.emplace(sw.pc, EditorValuesOf(sw.state), EditorSettingsOf(sw.pc.machine));
  sw.state.rootDir = std::string(1, '\\');  // the root of the current drive
  sw.kit.Cursor_Hide();
  sw.driveLock.emplace(sw.pc.dos, sw.state.rootDir, pc::DosLockMode::kExclusive);
  if (sw.driveLock->Refused()) RefuseBusyDrive(sw);
  LoadMenu(sw);
  DrawSelectionMenu(sw);
  FinishInterruptedSwitch(sw);
}

void RunMenu(Switcher& sw) {
  do {
    sw.state.switchFailed = false;
    sw.state.selectedItem = MainMenu(sw);
    SwitchConfiguration(sw, sw.state.selectedItem, sw.state.switchFailed);
  } while (sw.state.switchFailed);
  ExitProgram(sw);
}

void ExitProgram(Switcher& sw, int status, std::string_view failure) {
  for (int i = 0; i < 3; ++i) sw.kit.Drop_Window();
  sw.kit.Cursor_Line();
  sw.kit.Fill_Area(1, 1, 80, 25, kWhite, kBlack);
  sw.pc.machine.ConsoleWrite(std::string(kFarewell) + "\n\n");
  if (!failure.empty()) sw.pc.machine.ConsoleWrite("bootflip: " + std::string(failure) + "\n");
  sw.pc.machine.Exit(status);
  std::abort();  // Exit never returns
}

void Reboot(pc::Pc& pc, std::string_view restartNotice) {
  pc.dos.DiskReset();
  pc.machine.WarmReboot(restartNotice);
  std::abort();  // a reboot never returns
}

}  // namespace switcher

void RunBootFlip(pc::Pc& pc, const std::vector<std::string>& parameters) {
  switcher::Switcher bootFlip(pc);
  switcher::StartUp(bootFlip, parameters);
  switcher::RunMenu(bootFlip);
}
