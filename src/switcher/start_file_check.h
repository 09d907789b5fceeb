// Checks of the start-up files a configuration installs, before it boots:
//   CONFIG: files that DEVICE, DEVICEHIGH, INSTALL, INSTALLHIGH, SHELL (and
//     their DR-DOS and FreeDOS forms, behind "n?", "?" or "!" prefixes and
//     inside menu blocks) load and the drive does not hold; directives no
//     DOS knows; FILES, BUFFERS, STACKS, LASTDRIVE and COUNTRY out of their
//     range or form;
//   AUTOEXEC: programs that LH/LOADHIGH or a first word with a path loads
//     and the drive does not hold; PATH entries that are not directories;
//     a CALL or a first word naming a .BAT, .COM or .EXE that is neither in
//     its folder nor on the PATH set above it;
//   both: SET NAME = VALUE with blanks around "=", which DOS keeps in the
//     name and the value, and lines longer than DOS reads.
// Names on another drive, or on the emulator's drive Z:, are notes: the
// drive checked is C: alone. Names are matched as DOS matches them, in any case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "switcher/check_finding.h"
#include "switcher/drive_lookup.h"

namespace switcher {

enum class StartFileKind { kConfig, kAutoexec };

// What DOS reads of a line: a command line holds at most 127 characters.
inline constexpr std::size_t kDosLineLimit = 127;

// The variables SET lines have made, by upper-case name; CONFIG's SET lines
// reach AUTOEXEC, so a pair is checked CONFIG first with one environment.
using Environment = std::map<std::string, std::string, std::less<>>;

// Checks one file's text (PC bytes as stored; the text ends at a Ctrl-Z,
// lines end with LF, a CR before it is dropped). Findings in line order.
std::vector<Finding> CheckStartFile(std::string_view text, StartFileKind kind, const std::string& dosName,
                                    DriveLookup& drive, Environment& environment);

// The kind a file name stands for: AUTOEXEC.* and *.BAT are batch files,
// everything else a CONFIG file.
StartFileKind KindOfName(std::string_view dosName);

}  // namespace switcher
