// The program's normal run: the switcher from start-up to its end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bootflip_version.h"
#include "pc/pc.h"
#include "switcher/switcher.h"

namespace switcher {

inline constexpr std::string_view kFarewell = "Thank you for using BootFlip " BOOTFLIP_VERSION;

// The colour display test: the equipment byte reports 80 x 25 colour.
bool IsColourDisplay(const pc::Video& video);

// Start-up up to the first drawing of the selection screen.
void StartUp(Switcher& sw, const std::vector<std::string>& parameters);
// Menu and switch until the run ends; never returns.
[[noreturn]] void RunMenu(Switcher& sw);
// The end of the run; a failure's status comes with its line for the
// console, printed after the farewell.
[[noreturn]] void ExitProgram(Switcher& sw, int status = 0, std::string_view failure = "");
// Flushes the disk buffers and warm-starts the machine; the notice is the
// line that asks the user to restart it where the host cannot.
[[noreturn]] void Reboot(pc::Pc& pc, std::string_view restartNotice);

}  // namespace switcher

// Runs BootFlip with the program parameters; ends in an exit or a reboot.
[[noreturn]] void RunBootFlip(pc::Pc& pc, const std::vector<std::string>& parameters);
