// The editor without the menu (bootflip --edit): one file edited until its
// last window is closed, then the program ends with status 0; a file that
// cannot be opened ends it with kEditNotOpenedStatus, the reason on
// standard error.
#pragma once

#include <string_view>

#include "pc/pc.h"

inline constexpr int kEditNotOpenedStatus = 6;

// dosName: the file's DOS name ("C:\NOTES.TXT").
[[noreturn]] void RunEditorAlone(pc::Pc& pc, std::string_view dosName);
