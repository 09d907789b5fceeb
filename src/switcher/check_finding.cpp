/*
 * Turns findings into printable lines and counts them by severity; HasError rests on CountOf, so
 * warnings and notes alone leave it false.
 */
#include "switcher/check_finding.h"

#include <algorithm>

namespace switcher {

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      return "note";
  }
  // Reached only by a value outside the enum, which is then shown as an error.
  return "error";
}

std::string FindingLine(const Finding& finding) {
  return finding.file + ":" + std::to_string(finding.line) + ": " + SeverityName(finding.severity) + ": " +
         finding.text;
}

int CountOf(const std::vector<Finding>& findings, Severity severity) {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

bool HasError(const std::vector<Finding>& findings) { return CountOf(findings, Severity::kError) > 0; }

}  // namespace switcher
