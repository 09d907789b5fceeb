// The small screen routines the switcher's screens share: the beep, the key
// wait, the status box, the error box, the yes/no prompt and the "Press A
// Key To Exit" box.
#pragma once

#include <string_view>

#include "pc/pc.h"
#include "switcher/switcher.h"

namespace switcher {

// n times: a tone of 100 Hz for 150 ms, silence, a pause of 100 ms.
void Beep(pc::Pc& pc, int n);
// Discards the keys already waiting, then waits for one and reads it.
void WaitKey(pc::Pc& pc);
// Opens the status box, or blanks it when it is open, and writes the lines.
void StatusBox(Switcher& sw, std::string_view line1, std::string_view line2 = "");
// Takes the status box off the screen when it is shown.
void CloseStatusBox(Switcher& sw);
// line2, when given, goes on the row below the text.
void ErrorBox(Switcher& sw, std::string_view text, std::string_view line2 = "");
// 'Y' or 'N'.
char AskYesNo(Switcher& sw, std::string_view prompt);
// The "Press A Key To Exit" window below the error box, a key, and the
// program's end with the failure's status (a DOS result code) and line.
[[noreturn]] void PressAKeyToExit(Switcher& sw, int status, std::string_view failure);

}  // namespace switcher
