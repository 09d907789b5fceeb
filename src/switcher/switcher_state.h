// The switcher's program-wide state; one Switcher object owns it for a run.
#pragma once

#include <string>

#include "switcher/colours.h"
#include "switcher/menu_file.h"

namespace switcher {

inline constexpr std::string_view kDefaultProgramDir = "\\BOOTFLIP\\";

struct SwitcherState {
  std::string programDir{kDefaultProgramDir};  // ends with a backslash, upper case
  std::string rootDir = "\\";                  // where CONFIG.SYS and AUTOEXEC.BAT live
  std::string commandText;                     // the parameters, each + one blank, <= 40
  bool colourDisplay = true;                   // the display test; /M leaves it
  bool colourMode = true;                      // colour (true) or monochrome colours
  ColourSet colours = SetColours(true);        // the ColourSet
  double autoStartDelay = 0;                   // minutes, 0 to 30; 0: no countdown
  std::string presetExt;                       // /C: choose without waiting for keys
  bool statusBoxOpen = false;
  int selectedItem = 0;                        // 0: the installed one; 1-9: a configuration
  bool switchFailed = false;
  // False while the live files may hold half of a switch (a journal was
  // damaged or is left to finish it): a switch then saves nothing back.
  bool liveFilesTrusted = true;
  // The form erased the installed configuration's entry: no stored pair is
  // the live files' now, and the next switch saves nothing back.
  bool installedErased = false;
  // The list was made in this run: its first switch may replace a stored
  // pair that was on the drive before the list.
  bool listCreated = false;
  ConfigMenu list;                             // the configuration list
  // The list as the menu file held it when this run last read or wrote it.
  ConfigMenu listOnDisk;
};

// The auto-start countdown's moment within the hour.
struct Countdown {
  int targetMinute = 0;
  int targetSecond = 0;
};

}  // namespace switcher
