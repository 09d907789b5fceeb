// The menu's switch: the chosen configuration is installed with each step
// in the status box, and the machine restarts; a failure is reported there
// and the menu runs again. At start-up a switch that an earlier run left
// unfinished is finished first.
#pragma once

#include "switcher/config_install.h"
#include "switcher/switcher.h"

namespace switcher {

// Installs configuration item and restarts the machine. Returns at once for
// item 0 and the installed configuration; returns with failed set when the
// switch was refused or failed (the status box says why).
void SwitchConfiguration(Switcher& sw, int item, bool& failed);
// A switch cut off in an earlier run: finished (and the machine
// restarted), or reported in the status box and the run goes on.
void FinishInterruptedSwitch(Switcher& sw);
// The installer on this run's drive, telling each step to report.
ConfigInstaller Installer(Switcher& sw, StepReport report);

}  // namespace switcher
