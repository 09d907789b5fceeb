// The function keys of the selection menu: F1 and F2 edit the start-up
// files, F3 configure, F4 review screen, F5 reboot, F6 check, F7 differences.
#pragma once

#include <cstdint>

#include "switcher/switcher.h"

namespace switcher {

// Runs the action of an extended key's scan code; false when it has none.
bool RunFunctionKey(Switcher& sw, std::uint8_t scanCode);
// F3: the edit form on the list, then the menu drawn anew.
void Configure(Switcher& sw);

}  // namespace switcher
