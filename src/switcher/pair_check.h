// The check of a pair of start-up files on the drive: CONFIG first, its
// SET lines reaching AUTOEXEC. Reads the files, changes nothing.
#pragma once

#include <vector>

#include "pc/dos.h"
#include "switcher/check_finding.h"
#include "switcher/drive_lookup.h"
#include "switcher/pair_names.h"

namespace switcher {

// A file that cannot be read is an error finding of line 0. critical, when
// given, is set to the last critical error the reading of the files raised.
std::vector<Finding> CheckPair(pc::Dos& dos, DriveLookup& drive, const PairNames& pair,
                               pc::DosCritical* critical = nullptr);

// The same with a lookup of its own; critical also takes in the lookup's.
std::vector<Finding> CheckPair(pc::Dos& dos, const PairNames& pair, pc::DosCritical* critical = nullptr);

// The error findings of a configuration's lines, those a switch asks about
// before it installs the pair (a file that cannot be read is the switch's
// own refusal).
std::vector<Finding> LineErrors(const std::vector<Finding>& findings);

// The text of a DOS result code for a message ("file not found").
std::string DosResultText(int code);

}  // namespace switcher
