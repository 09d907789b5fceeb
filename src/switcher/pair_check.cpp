/*
 * Reads each file of a pair whole and gathers what the checks find into one list. Both checks
 * share one Environment, so CONFIG has to come before AUTOEXEC in the loop. The overload without a
 * lookup builds one on the given drive and hands over to the other.
 */
#include "switcher/pair_check.h"

#include "pc/files/dos_files.h"
#include "switcher/start_file_check.h"

namespace switcher {

std::string DosResultText(int code) {
  switch (code) {
    case pc::kDosFileNotFound:
      return "file not found";
    case pc::kDosPathNotFound:
      return "path not found";
    case pc::kDosAccessDenied:
      return "access denied";
    case pc::kDosTooManyOpenFiles:
      return "too many open files";
    case pc::kDosReadFailed:
      return "read failed";
    default:
      return "DOS error " + std::to_string(code);
  }
}

std::vector<Finding> CheckPair(pc::Dos& dos, DriveLookup& drive, const PairNames& pair, pc::DosCritical* critical) {
  std::vector<Finding> findings;
  Environment environment;
  pc::DosCritical met;
  for (const std::string* name : {&pair.config, &pair.autoexec}) {
    pc::FileRead file = pc::ReadWholeFile(dos, *name);
    met.Add(file.critical);
    if (!file.Done()) {
      // When the open worked, the read is the step that failed, so its code is the one reported.
      int code = file.opened != pc::kDosOk ? file.opened : file.read;
      findings.push_back({*name, 0, Severity::kError, "the file cannot be read (" + DosResultText(code) + ")"});
      continue;
    }
    // The loop's pointer is one of two members' addresses, so comparing addresses tells the file's
    // kind without looking at its name.
    std::vector<Finding> found =
        CheckStartFile(file.bytes, name == &pair.config ? StartFileKind::kConfig : StartFileKind::kAutoexec, *name,
                       drive, environment);
    findings.insert(findings.end(), found.begin(), found.end());
  }
  if (critical != nullptr) *critical = met;
  return findings;
}

std::vector<Finding> LineErrors(const std::vector<Finding>& findings) {
  std::vector<Finding> errors;
  for (const Finding& finding : findings)
    if (finding.severity == Severity::kError && finding.line > 0) errors.push_back(finding);
  return errors;
}

std::vector<Finding> CheckPair(pc::Dos& dos, const PairNames& pair, pc::DosCritical* critical) {
  DosDriveLookup drive(dos);
  std::vector<Finding> findings = CheckPair(dos, drive, pair, critical);
  // Has to follow the call above, which overwrites *critical: added earlier, the lookup's error
  // would be lost.
  if (critical != nullptr) critical->Add(drive.Critical());
  return findings;
}

}  // namespace switcher
