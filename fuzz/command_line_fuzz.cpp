// The program's parameters on any input (parameters separated by NUL
// bytes): every value lands within its limits, a directory is taken whole
// (each "/" in it as a backslash) or reported, never cut, and the /S number reads
// within 0 to 30.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "pc/names/dos_path.h"
#include "switcher/command_line.h"

using namespace switcher;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parameters(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      parameters.emplace_back();
    else
      parameters.back() += static_cast<char>(data[i]);
  }

  SwitcherState state;
  ParseCommandLine(parameters, state);
  FUZZ_CHECK(state.commandText.size() <= kCommandTextLimit);
  FUZZ_CHECK(state.autoStartDelay >= 0 && state.autoStartDelay <= kMaxAutoStartDelay);
  FUZZ_CHECK(state.presetExt.size() <= 3 && state.presetExt == pc::UpperDos(state.presetExt));
  const std::string& dir = state.programDir;
  FUZZ_CHECK(!dir.empty() && dir.size() <= kProgramDirLimit && dir.front() == '\\' && dir.back() == '\\');
  FUZZ_CHECK(dir == pc::UpperDos(dir));

  // The last directory parameter is programDir unless it is reported.
  const std::string* lastDir = nullptr;
  for (const std::string& parameter : parameters)
    if (!parameter.empty() && parameter[0] == '\\') lastDir = &parameter;
  std::optional<std::string> problem = CommandLineProblem(parameters);
  if (!problem && lastDir != nullptr) {
    std::string expected = pc::UpperDos(pc::WithBackslashes(*lastDir));
    if (expected.back() != '\\') expected += '\\';
    FUZZ_CHECK(dir == expected);
  }
  if (problem) FUZZ_CHECK(lastDir != nullptr);
  if (lastDir == nullptr) FUZZ_CHECK(dir == kDefaultProgramDir);

  for (const std::string& parameter : parameters) {
    double minutes = ReadDelayMinutes(parameter);
    FUZZ_CHECK(minutes >= 0 && minutes <= kMaxAutoStartDelay);
  }
  return 0;
}
