/*
 * Splits the text of a start-up file into lines and runs either the CONFIG or the AUTOEXEC rules
 * over them, which report through one sink into the returned list.
 */
#include "switcher/start_file_check.h"

#include "pc/names/dos_path.h"
#include "switcher/autoexec_check.h"
#include "switcher/check_rules.h"
#include "switcher/config_sys_check.h"

namespace switcher {

std::vector<Finding> CheckStartFile(std::string_view text, StartFileKind kind, const std::string& dosName,
                                    DriveLookup& drive, Environment& environment) {
  std::vector<Finding> findings;
  check::FindingSink sink(dosName, findings);
  std::vector<check::SourceLine> lines = check::SplitLines(text);
  if (kind == StartFileKind::kConfig)
    check::CheckConfigLines(lines, sink, drive, environment);
  else
    check::CheckAutoexecLines(lines, sink, drive, environment);
  return findings;
}

StartFileKind KindOfName(std::string_view dosName) {
  std::string upper = pc::UpperDos(dosName);
  // The base name starts after the last backslash or colon: C:\DOS\GO.BAT gives GO.BAT, and a name
  // with neither is taken whole.
  std::size_t slash = upper.find_last_of("\\:");
  std::string_view base = std::string_view(upper).substr(slash == std::string::npos ? 0 : slash + 1);
  // The prefix catches AUTOEXEC.GAM, which the .BAT test below would miss.
  if (base.rfind("AUTOEXEC", 0) == 0) return StartFileKind::kAutoexec;
  if (base.size() >= 4 && base.substr(base.size() - 4) == ".BAT") return StartFileKind::kAutoexec;
  return StartFileKind::kConfig;
}

}  // namespace switcher
