/*
 * Turns the start parameters into SwitcherState fields in one pass from left to right, falling
 * back on defaults set before the loop. CommandLineProblem changes no state and measures a
 * directory with the same DirectoryOf as ParseCommandLine, so the message names just what the
 * parser would ignore.
 */
#include "switcher/command_line.h"

#include <algorithm>

#include "pc/charset.h"
#include "pc/names/dos_path.h"
#include "screenkit/screen_kit.h"

namespace switcher {

double ReadDelayMinutes(const std::string& text) {
  std::string number = text;
  // A sign stays in front of the inserted zero: "-.5" becomes "-0.5", which the clamp then raises
  // to 0.
  std::size_t digitsAt = (!number.empty() && (number[0] == '-' || number[0] == '+')) ? 1 : 0;
  if (number.size() > digitsAt && number[digitsAt] == '.') number.insert(digitsAt, "0");
  if (number.size() > 1 && number.back() == '.') number.pop_back();
  double minutes = screenkit::ScreenKit::Text_Number(number);
  return std::clamp(minutes, 0.0, kMaxAutoStartDelay);
}

namespace {

// A directory parameter as programDir takes it: cut to the parameter limit,
// "/" as "\", ending with a backslash, upper case.
std::string DirectoryOf(const std::string& whole) {
  // Cutting first makes a whole and an already cut parameter give the same result. The text must
  // not be empty, or back() is undefined; callers test IsDirectoryParameter first.
  std::string parameter = pc::WithBackslashes(whole.substr(0, kParameterLimit));
  if (parameter.back() != '\\') parameter += '\\';
  return pc::UpperDos(parameter);
}

bool IsDirectoryParameter(const std::string& parameter) { return !parameter.empty() && parameter[0] == '\\'; }

}  // namespace

std::optional<std::string> CommandLineProblem(const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    if (!IsDirectoryParameter(parameter)) continue;
    if (DirectoryOf(parameter).size() > kProgramDirLimit)
      return "the program directory " + parameter + " is too long: at most " +
             std::to_string(kProgramDirLimit) + " characters with its backslashes";
  }
  return std::nullopt;
}

void ParseCommandLine(const std::vector<std::string>& parameters, SwitcherState& state) {
  // colourMode is not reset here, so without /M the caller's value stands.
  state.programDir = kDefaultProgramDir;
  state.autoStartDelay = 0;
  state.commandText.clear();
  state.presetExt.clear();
  for (const std::string& whole : parameters) {
    std::string parameter = whole.substr(0, kParameterLimit);
    state.commandText = (state.commandText + parameter + ' ').substr(0, kCommandTextLimit);
    // Two characters at least, so parameter[1] exists and substr(2) is valid even for a bare "/C",
    // which gives an empty extension.
    if (parameter.size() >= 2 && parameter[0] == '/') {
      switch (pc::UpperCase(static_cast<std::uint8_t>(parameter[1]))) {
        case 'M':
          state.colourMode = false;
          break;
        case 'S':
          state.autoStartDelay = ReadDelayMinutes(parameter.substr(2));
          break;
        case 'C':
          state.presetExt = pc::UpperDos(parameter.substr(2, 3));
          break;
        default:
          break;
      }
    } else if (IsDirectoryParameter(parameter)) {
      std::string dir = DirectoryOf(parameter);
      // A directory that is too long leaves the default or an earlier parameter's directory in
      // place.
      if (dir.size() <= kProgramDirLimit) state.programDir = dir;
    }
  }
}

}  // namespace switcher
