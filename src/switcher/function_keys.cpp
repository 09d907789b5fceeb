// The function keys of the selection menu: F1 and F2 edit the start-up
// files, F3 configure, F4 review screen, F5 reboot, F6 check, F7 differences.
#include "pc/key_codes.h"
#include "switcher/boxes.h"
#include "switcher/program.h"
#include "switcher/stale_menu.h"
#include "switcher/switcher.h"

namespace switcher {

bool Switcher::RunFunctionKey(std::uint8_t scanCode) {
  switch (scanCode) {
    case pc::key::FunctionKey(1):
    case pc::key::FunctionKey(2):
      EditStartFile(scanCode == pc::key::FunctionKey(1));
      return true;
    case pc::key::FunctionKey(3):
      Configure();
      return true;
    case pc::key::FunctionKey(4):
      ReviewScreen();
      return true;
    case pc::key::FunctionKey(5):
      AskReboot();
      return true;
    case pc::key::FunctionKey(6):
      ShowFindings();
      return true;
    case pc::key::FunctionKey(7):
      ShowDifferences();
      return true;
    default:
      return false;
  }
}

void Switcher::Configure() {
  HighlightItem(state.selectedItem, false);
  // A status box left from a failed switch goes first: the form draws the
  // whole screen and the menu is drawn anew afterwards.
  CloseStatusBox(*this);
  bool aborted = false;
  MenuCheck stale = MenuCheck::kUnchanged;
  ConfigMenu onDisk;
  EditForm(state.list, aborted, true, &stale, &onDisk);
  if (stale != MenuCheck::kUnchanged) {
    ShowMenuReadAgain(*this, stale, onDisk);
  } else {
    DrawSelectionMenu();
    if (state.selectedItem > state.list.count) state.selectedItem = state.list.count;
  }
  HighlightItem(state.selectedItem, true);
  RestartCountdown();
  kit.Cursor_Hide();
}

void Switcher::ReviewScreen() {
  kit.Save_Screen(2);
  kit.Restore_Screen(1);
  WaitKey(pc);
  RestartCountdown();
  kit.Restore_Screen(2);
  kit.Free_Screen(2);
}

void Switcher::AskReboot() {
  if (AskYesNo(*this, "Reboot PC") == 'Y') Reboot(pc, "BootFlip: restart the machine now.");
}

}  // namespace switcher
