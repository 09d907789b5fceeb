// The previous generation of a stored file: before a save-back replaces a
// stored CONFIG.ext or AUTOEXEC.ext whose content differs from the live
// file, its old content is kept in the program directory as CONFIG~.ext or
// AUTOEXE~.ext. No configuration's pair can have those names (every pair is
// CONFIG.ext and AUTOEXEC.ext), and each is replaced only by the next
// save-back of its own file.
#pragma once

#include <string>
#include <string_view>

#include "pc/dos.h"

namespace switcher {

// "CONFIG." -> "CONFIG~.", "AUTOEXEC." -> "AUTOEXE~." (the stem keeps to
// eight characters), followed by the extension.
std::string PreviousName(std::string_view storedStem, std::string_view extension);

// True when both files open for reading and hold the same bytes; false
// when they differ or either cannot be read.
bool SameContent(pc::Dos& dos, const std::string& first, const std::string& second);

}  // namespace switcher
