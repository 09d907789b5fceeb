// The pairs a program directory holds (CONFIG.ext with AUTOEXEC.ext), and
// the list rebuilt from them when the menu file is missing or damaged.
#pragma once

#include <string>
#include <vector>

#include "pc/dos.h"
#include "switcher/menu_file.h"

namespace switcher {

// The extensions of the pairs, in alphabetical order; the editor's backup
// files (BAK) are no pair.
std::vector<std::string> FindPairs(pc::Dos& dos, const std::string& programDir);

// A pair's description: the text of its first REM line (CONFIG's, else
// AUTOEXEC's), cut to 60 characters, or else its extension.
std::string PairDescription(pc::Dos& dos, const std::string& programDir, const std::string& extension);

// One entry per pair (the first nine); current is the pair whose files are
// the live files byte for byte, 0 when none is (the user must say which).
// count is 0 when the directory holds no pair.
ConfigMenu ListFromPairs(pc::Dos& dos, const std::string& programDir, const std::string& rootDir);

}  // namespace switcher
