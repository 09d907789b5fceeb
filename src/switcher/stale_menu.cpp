// Before the menu acts on the list (a switch with its save-back, or the
// form writing the list) the menu file must still hold the list this run
// read or wrote last: another program (an editor outside BootFlip, a second
// machine on a shared folder) may have changed it meanwhile, and a switch
// on the old list would save the live files into the wrong pair.
#include "switcher/stale_menu.h"

#include "switcher/boxes.h"
#include "switcher/menu_file_io.h"
#include "switcher/selection_menu.h"

namespace switcher {

// A menu file that cannot be opened is left to the writing that follows,
// which refuses it with its own message before anything is touched; one
// that cannot be read for a device error is not known to be the same.
MenuCheck CheckMenuFile(Switcher& sw, ConfigMenu& onDisk) {
  pc::DosCritical critical;
  const MenuRead read = ReadMenuFile(sw.pc.dos, sw.state.programDir, onDisk, &critical);
  if (critical || read == MenuRead::kDamaged) return MenuCheck::kUnreadable;
  if (read == MenuRead::kCannotOpen || onDisk == sw.state.listOnDisk) return MenuCheck::kUnchanged;
  return MenuCheck::kChanged;
}

void ShowMenuReadAgain(Switcher& sw, MenuCheck check, const ConfigMenu& onDisk) {
  if (check == MenuCheck::kChanged) {
    sw.state.list = onDisk;
    sw.state.listOnDisk = onDisk;
    // The file now states which configuration is installed.
    sw.state.installedErased = false;
  }
  CloseStatusBox(sw);
  DrawSelectionMenu(sw);
  if (sw.state.selectedItem > sw.state.list.count) sw.state.selectedItem = sw.state.list.count;
  if (check == MenuCheck::kChanged)
    StatusBox(sw, std::string(kMenuFileName) + " was changed since it was read", "Read again: nothing was done");
  else
    StatusBox(sw, "Cannot read " + ShownDir(sw.state.programDir) + std::string(kMenuFileName) + " again",
              "Nothing was done");
}

}  // namespace switcher
