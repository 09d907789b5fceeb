// The selection screen: the list with the installed configuration named on
// top, the highlight bar, and the menu loop that returns the chosen item.
#pragma once

#include <string_view>

#include "bootflip_version.h"
#include "switcher/switcher.h"

namespace switcher {

inline constexpr std::string_view kProgramTitle = " BootFlip " BOOTFLIP_VERSION " ";

// The frame, title and help lines of the selection screen.
void DrawMenuFrame(Switcher& sw);
// The frame, then the current line and all items.
void DrawSelectionMenu(Switcher& sw);
// Shows (on) or removes the highlight bar of an item.
void HighlightItem(Switcher& sw, int item, bool on);
// The lines of the function keys, naming the highlighted item's files.
void DrawFunctionKeyLines(Switcher& sw);
// Runs the menu; the chosen item, 0 to count.
int MainMenu(Switcher& sw);
// Waits for a key while the countdown runs; false when it ran out. The
// countdown is held while the screen cannot be seen.
bool WaitForMenuKey(Switcher& sw);

}  // namespace switcher
