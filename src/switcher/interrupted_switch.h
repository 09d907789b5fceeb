// What a run that was cut off can leave behind, dealt with at start-up: a
// switch journal means a switch did not finish; it is finished (without a
// save-back). A damaged one is reported and kept aside; since the switch it
// recorded is not known, live files that are not the pair of the
// configuration the menu file names (half of a switch, perhaps) are put
// back as that pair holds them, so that no save-back, in this run or a
// later one, ever copies them into a stored pair. Then the scratch files
// a cut-off replace of the live files, the menu file, the journal, the
// installed pair or its kept copies may have left (scratch_files.h) are erased.
#pragma once

#include <string>

#include "switcher/config_install.h"
#include "switcher/menu_file.h"

namespace switcher {

struct StartUpRecovery {
  enum class Kind {
    kNone,         // no journal
    kFinished,     // the journal's configuration is installed; restart as a switch does
    kNotFinished,  // finishing failed (message, and note when the journal stays)
    kDamaged,      // unreadable, not sound, or naming no entry of the list (message, note)
    kPutBack,      // damaged, and the installed pair was put back; restart as a switch does
  } kind = Kind::kNone;
  int item = 0;  // kFinished, kPutBack: the configuration installed
  std::string message;
  std::string note;
  // False when the live files may hold half of a switch: no save-back then.
  bool liveFilesTrusted = true;
};

inline constexpr std::string_view kFinishingNote = "Finishing an interrupted switch";

// list is the menu file's; its current number becomes the item when finished.
StartUpRecovery DealWithInterruptedSwitch(ConfigInstaller& installer, ConfigMenu& list);

}  // namespace switcher
