// F1 and F2 of the selection menu: the highlighted configuration's CONFIG or
// AUTOEXEC file (the live ones for item 0) in the editor, on a screen of its
// own; the selection screen comes back as it was.
#pragma once

#include <string>

#include "switcher/switcher.h"

namespace switcher {

// The file F1 (config) or F2 opens for the highlighted item.
std::string StartFileName(const SwitcherState& state, bool config);
// Edits it, after the warning for the installed configuration's copy.
void EditStartFile(Switcher& sw, bool config);

}  // namespace switcher
