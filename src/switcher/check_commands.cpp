/*
 * Runs the two read-only commands over pairs of start-up files and turns the outcome into an exit
 * status. RunLookCommand first parses the DOS parameters into a fresh SwitcherState, whose rootDir
 * and programDir then tell RunCheck and RunDiff where the live and the stored pairs lie. Findings
 * and diff lines go to out.line as UTF-8, while the summary and a failed read go to out.error, so
 * the two can be kept apart.
 */
#include "switcher/check_commands.h"

#include <algorithm>

#include "pc/charset.h"
#include "pc/names/dos_path.h"
#include "switcher/command_line.h"
#include "switcher/config_diff.h"
#include "switcher/menu_file_io.h"
#include "switcher/pair_check.h"
#include "switcher/pair_scan.h"

namespace switcher {

namespace {

std::string Plural(int n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// With no extension given, the live pair is checked first and the configurations follow.
// Extensions that are given are taken as typed, repeats included, without a look at the list.
int RunCheck(pc::Dos& dos, const SwitcherState& state, const LookCommand& command, const ScriptOutput& out) {
  std::vector<PairNames> pairs;
  if (command.extensions.empty()) {
    pairs.push_back(LivePair(state.rootDir));
    for (const std::string& extension : ConfigurationsOnDrive(dos, state.programDir))
      pairs.push_back(StoredPair(state.programDir, extension));
  } else {
    for (const std::string& extension : command.extensions)
      pairs.push_back(StoredPair(state.programDir, pc::UpperDos(extension)));
  }
  DosDriveLookup drive(dos);
  std::vector<Finding> all;
  for (const PairNames& pair : pairs) {
    std::vector<Finding> findings = CheckPair(dos, drive, pair);
    for (const Finding& finding : findings) out.line(pc::PcToUtf8(FindingLine(finding)));
    all.insert(all.end(), findings.begin(), findings.end());
  }
  // Each pair counts as two files, so three pairs read "checked 6 files".
  out.error("checked " + Plural(static_cast<int>(pairs.size()) * 2, "file") + ": " +
            Plural(CountOf(all, Severity::kError), "error") + ", " +
            Plural(CountOf(all, Severity::kWarning), "warning") + ", " + Plural(CountOf(all, Severity::kNote), "note"));
  return HasError(all) ? kFindingsFound : 0;
}

// Needs at least one extension, since the first is read without a test. With only one, the live
// pair is the right-hand side.
int RunDiff(pc::Dos& dos, const SwitcherState& state, const LookCommand& command, const ScriptOutput& out) {
  PairNames from = StoredPair(state.programDir, pc::UpperDos(command.extensions[0]));
  PairNames to = command.extensions.size() > 1 ? StoredPair(state.programDir, pc::UpperDos(command.extensions[1]))
                                               : LivePair(state.rootDir);
  PairDiff diff = DiffPairs(dos, from, to);
  if (!diff.unreadable.empty()) {
    out.error(pc::PcToUtf8("Cannot read " + diff.unreadable + " (" + DosResultText(diff.code) + ")"));
    return kScriptFailed;
  }
  for (const std::string& line : diff.lines) out.line(pc::PcToUtf8(line));
  return diff.Same() ? 0 : kFindingsFound;
}

}  // namespace

std::vector<std::string> ConfigurationsOnDrive(pc::Dos& dos, const std::string& programDir) {
  ConfigMenu list;
  if (ReadMenuFile(dos, programDir, list) != MenuRead::kLoaded) return FindPairs(dos, programDir);
  std::vector<std::string> extensions;
  for (int n = 1; n <= list.count; ++n) {
    std::string extension = pc::UpperDos(list.Entry(n).extension);
    // Extensions are compared in upper case, so entries "gam" and "GAM" give one pair, at the
    // place of the first.
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
      extensions.push_back(extension);
  }
  return extensions;
}

int RunLookCommand(pc::Dos& dos, const LookCommand& command, const ScriptOutput& out) {
  SwitcherState state;
  ParseCommandLine(command.parameters, state);
  return command.kind == LookCommand::Kind::kCheck ? RunCheck(dos, state, command, out)
                                                    : RunDiff(dos, state, command, out);
}

}  // namespace switcher
