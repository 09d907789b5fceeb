// The commands that look at the drive without changing it:
//   --check [EXT...]  the findings of the checks of each pair, one a line
//                     (no EXT: the live files and every configuration)
//   --diff EXT [EXT2] the unified diff from a configuration's pair to the
//                     live files, or to another configuration's pair
#pragma once

#include <string>
#include <vector>

#include "pc/dos.h"
#include "switcher/script_commands.h"

namespace switcher {

// --check found an error, --diff found a difference.
inline constexpr int kFindingsFound = 7;

struct LookCommand {
  enum class Kind { kCheck, kDiff } kind = Kind::kCheck;
  std::vector<std::string> extensions;
  std::vector<std::string> parameters;  // the DOS parameters (\DIR counts)
};

// The exit status: 0 no error found (warnings and notes allowed) or no
// difference; kFindingsFound; kScriptFailed when a file to compare cannot be read.
int RunLookCommand(pc::Dos& dos, const LookCommand& command, const ScriptOutput& out);

// The extensions of the drive's configurations: the list's, or the pairs
// in the program directory when the list cannot be read.
std::vector<std::string> ConfigurationsOnDrive(pc::Dos& dos, const std::string& programDir);

}  // namespace switcher
