// The selection screen: the list with the installed configuration named on
// top, the highlight bar, and the menu loop that returns the chosen item.
#pragma once

#include "switcher/switcher.h"

namespace switcher {

// The frame, then the current line and all items.
void DrawSelectionMenu(Switcher& sw);
// Shows (on) or removes the highlight bar of an item.
void HighlightItem(Switcher& sw, int item, bool on);
// Runs the menu; the chosen item, 0 to count.
int MainMenu(Switcher& sw);

}  // namespace switcher
