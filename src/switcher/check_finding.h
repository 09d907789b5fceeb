// One finding of a check of a start-up file, and the line it is printed as:
// "FILE:LINE: error: text", the form compilers use, so that editors and
// scripts can read it.
#pragma once

#include <string>
#include <vector>

namespace switcher {

enum class Severity { kError, kWarning, kNote };

struct Finding {
  std::string file;  // the DOS name of the file checked
  int line = 0;      // 1-based; 0 for the file as a whole
  Severity severity = Severity::kError;
  std::string text;  // PC text
};

// "error", "warning" or "note".
const char* SeverityName(Severity severity);

// "\BOOTFLIP\CONFIG.GAM:3: error: C:\DOS\HIMEM.SYS is not on the drive"
std::string FindingLine(const Finding& finding);

bool HasError(const std::vector<Finding>& findings);
int CountOf(const std::vector<Finding>& findings, Severity severity);

}  // namespace switcher
