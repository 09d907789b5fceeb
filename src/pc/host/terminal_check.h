// The terminal check: the 256 characters, the colour pairs, and the BIOS
// bytes of every key pressed, until Esc is pressed twice in a row.
#pragma once

#include "pc/pc.h"

namespace pc {

void RunTerminalCheck(Pc& pc);

}  // namespace pc
