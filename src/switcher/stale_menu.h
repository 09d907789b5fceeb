// Before the menu acts on the list (a switch with its save-back, or the
// form writing the list) the menu file must still hold the list this run
// read or wrote last.
#pragma once

#include "switcher/menu_file.h"
#include "switcher/switcher.h"

namespace switcher {

enum class MenuCheck { kUnchanged, kChanged, kUnreadable };

// Whether the menu file still holds the list this run read or wrote
// last; onDisk is what it holds now.
MenuCheck CheckMenuFile(Switcher& sw, ConfigMenu& onDisk);
// After a check that was not kUnchanged: the list read again (when it
// could be), the menu drawn anew, and the status box saying that nothing
// was done.
void ShowMenuReadAgain(Switcher& sw, MenuCheck check, const ConfigMenu& onDisk);

}  // namespace switcher
