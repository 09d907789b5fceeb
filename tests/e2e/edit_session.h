// What the tests that run the editor alone in a terminal share: the options
// of a session on a scratch drive and the command line of an edit.
#pragma once

#include <string>

#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {

// The folder is drive C: (BOOTFLIP_ROOT) and tones stay quiet.
TmuxSession::Options QuietOn(const ScratchFolder& drive);
// bootflip --edit on a host file.
std::string EditCommand(const std::string& file);

}  // namespace e2e
