// The program's normal run: the switcher from start-up to its end.
#pragma once

#include <string>
#include <vector>

#include "pc/pc.h"

namespace switcher {

// The colour display test: the equipment byte reports 80 x 25 colour.
bool IsColourDisplay(const pc::Video& video);

}  // namespace switcher

// Runs BootFlip with the program parameters; ends in an exit or a reboot.
[[noreturn]] void RunBootFlip(pc::Pc& pc, const std::vector<std::string>& parameters);
