// What the menu shows before a switch: the findings of the highlighted
// configuration's files (F6) and their differences from the live files
// (F7), each in a box that scrolls, and the question before a switch
// installs a pair with an error.
#pragma once

#include "switcher/switcher.h"

namespace switcher {

// F6: the highlighted pair's findings, in a box that scrolls.
void ShowFindings(Switcher& sw);
// F7: the differences from the highlighted configuration's pair (the
// installed one's for item 0) to the live files: what a save-back stores.
void ShowDifferences(Switcher& sw);
// Before a switch installs item: true when its files have no error, or
// when the user, shown the first errors, says to go on.
bool ConfirmSwitch(Switcher& sw, int item);

}  // namespace switcher
