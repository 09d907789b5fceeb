// The function keys of the selection menu: F1 and F2 edit the start-up
// files, F3 configure, F4 review screen, F5 reboot, F6 check, F7 differences.
#include "switcher/function_keys.h"

#include "pc/key_codes.h"
#include "switcher/boxes.h"
#include "switcher/countdown.h"
#include "switcher/edit_form.h"
#include "switcher/look_keys.h"
#include "switcher/program.h"
#include "switcher/selection_menu.h"
#include "switcher/stale_menu.h"
#include "switcher/start_file_editing.h"

namespace switcher {

namespace {

// F4: the screen as found at start-up, until a key.
void ReviewScreen(Switcher& sw) {
  sw.kit.Save_Screen(2);
  sw.kit.Restore_Screen(1);
  WaitKey(sw.pc);
  RestartCountdown(sw);
  sw.kit.Restore_Screen(2);
  sw.kit.Free_Screen(2);
}

// F5: a reboot when the user says yes.
void AskReboot(Switcher& sw) {
  if (AskYesNo(sw, "Reboot PC") == 'Y') Reboot(sw.pc, "BootFlip: restart the machine now.");
}

}  // namespace

bool RunFunctionKey(Switcher& sw, std::uint8_t scanCode) {
  switch (scanCode) {
    case pc::key::FunctionKey(1):
    case pc::key::FunctionKey(2):
      EditStartFile(sw, scanCode == pc::key::FunctionKey(1));
      return true;
    case pc::key::FunctionKey(3):
      Configure(sw);
      return true;
    case pc::key::FunctionKey(4):
      ReviewScreen(sw);
      return true;
    case pc::key::FunctionKey(5):
      AskReboot(sw);
      return true;
    case pc::key::FunctionKey(6):
      ShowFindings(sw);
      return true;
    case pc::key::FunctionKey(7):
      ShowDifferences(sw);
      return true;
    default:
      return false;
  }
}

void Configure(Switcher& sw) {
  HighlightItem(sw, sw.state.selectedItem, false);
  // A status box left from a failed switch goes first: the form draws the
  // whole screen and the menu is drawn anew afterwards.
  CloseStatusBox(sw);
  bool aborted = false;
  MenuCheck stale = MenuCheck::kUnchanged;
  ConfigMenu onDisk;
  EditForm(sw, sw.state.list, aborted, true, &stale, &onDisk);
  if (stale != MenuCheck::kUnchanged) {
    ShowMenuReadAgain(sw, stale, onDisk);
  } else {
    DrawSelectionMenu(sw);
    if (sw.state.selectedItem > sw.state.list.count) sw.state.selectedItem = sw.state.list.count;
  }
  HighlightItem(sw, sw.state.selectedItem, true);
  RestartCountdown(sw);
  sw.kit.Cursor_Hide();
}

}  // namespace switcher
