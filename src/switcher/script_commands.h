// The commands for scripts, run without a screen: --list prints the
// configurations, --switch EXT installs one exactly as the menu's switch
// does (checks, save-back, journal, install, menu file), one line on
// standard output per step; --add EXT "description" and --remove EXT change
// the list as the edit form would. Both first deal with what an interrupted run
// left (config_install.h, interrupted_switch.h), as every start does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos.h"
#include "pc/machine.h"
#include "switcher/menu_file.h"

namespace switcher {

// Exit status of a command that could not do its work: the list cannot be
// read, no configuration has the extension, or the switch was refused or
// failed (the message says which, and whether the next start finishes it).
inline constexpr int kScriptFailed = 3;

struct ScriptCommand {
  enum class Kind { kList, kSwitch, kAdd, kRemove } kind = Kind::kList;
  std::string extension;                // kSwitch: the configuration to install; kAdd, kRemove: its entry
  std::vector<std::string> parameters;  // the DOS parameters (\DIR counts)
  bool force = false;                   // kSwitch: install it even when its files have an error
  std::string description = {};         // kAdd: the new entry's (PC text)
};

// Where the lines go, without their line end, in UTF-8.
struct ScriptOutput {
  std::function<void(std::string_view line)> line;   // a line of standard output
  std::function<void(std::string_view line)> error;  // a line of standard error
};

// The exit status: 0 done (also when the configuration is installed already),
// kScriptFailed. When a configuration was installed, by the switch or by
// finishing an interrupted one, the machine restarts instead (the reboot
// command, or the restart status).
int RunScriptCommand(pc::Dos& dos, pc::Machine& machine, const ScriptCommand& command, const ScriptOutput& out);

// The line --list prints for entry n (PC text): its number, its extension
// filled to three, "*" when it is the installed one and "-" otherwise, and
// its description.
std::string ListLine(const ConfigMenu& list, int n);

}  // namespace switcher
