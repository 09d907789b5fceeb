// The program's parameters: /M, /S minutes, /C extension, \directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "switcher/switcher_state.h"

namespace switcher {

inline constexpr std::size_t kParameterLimit = 64;
inline constexpr std::size_t kCommandTextLimit = 40;
// A program directory longer than this (with its backslash) is ignored, so
// that every name built from it, "C:" and "AUTOEXEC.xxx" included, fits in 64.
inline constexpr std::size_t kProgramDirLimit = 50;
inline constexpr double kMaxAutoStartDelay = 30;

// Sets programDir, colourMode (only ever to false), autoStartDelay,
// presetExt and commandText from the parameters; later ones override.
void ParseCommandLine(const std::vector<std::string>& parameters, SwitcherState& state);

// What the program cannot use among the parameters, for a message on the
// console before the screen is taken: a program directory longer than
// kProgramDirLimit, which would otherwise be ignored. Nothing when all is well.
std::optional<std::string> CommandLineProblem(const std::vector<std::string>& parameters);

// The /S number: ".5" reads as 0.5, "2." as 2, anything unreadable as 0;
// the result is limited to 0 to 30.
double ReadDelayMinutes(const std::string& text);

}  // namespace switcher
