/*
 * Rebuilds a configuration list from directory names and file contents alone. FindPairs yields the
 * extensions, PairDescription finds a title for each, and ListFromPairs numbers them and compares
 * each pair with the live files until one matches. A file that cannot be read counts as having no
 * text, not as an error.
 */
#include "switcher/pair_scan.h"

#include <algorithm>

#include "pc/files/dos_files.h"
#include "pc/names/dos_path.h"
#include "switcher/check_rules.h"
#include "switcher/list_rules.h"
#include "switcher/pair_names.h"

namespace switcher {

namespace {

constexpr std::string_view kConfigPrefix = "CONFIG.";
constexpr std::string_view kAutoexecPrefix = "AUTOEXEC.";

// The extension after a prefix, or nothing.
std::optional<std::string> ExtensionAfter(std::string_view name, std::string_view prefix) {
  // A name that is just the prefix gives nothing, so an extension has at least one character.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  return std::string(name.substr(prefix.size()));
}

std::optional<std::string> FileText(pc::Dos& dos, const std::string& name) {
  pc::FileRead file = pc::ReadWholeFile(dos, name);
  if (!file.Done()) return std::nullopt;
  return std::move(file.bytes);
}

std::optional<std::string> FirstRemark(std::string_view text) {
  for (const check::SourceLine& line : check::SplitLines(text)) {
    std::string_view rest = check::TrimLeft(line.text);
    while (!rest.empty() && rest.front() == '@') rest.remove_prefix(1);
    if (rest.size() < 3 || pc::UpperDos(rest.substr(0, 3)) != "REM") continue;
    // "REMARK" is another word and is passed over. A bare "REM" goes on to an empty remark, and
    // the search continues with the next line.
    if (rest.size() > 3 && !check::IsBlank(rest[3])) continue;
    std::string_view remark = check::TrimBlanks(rest.substr(3));
    if (!remark.empty()) return std::string(remark.substr(0, kDescriptionLimit));
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> FindPairs(pc::Dos& dos, const std::string& programDir) {
  std::vector<std::string> names;
  dos.ListFiles(programDir, names);
  std::vector<std::string> extensions;
  for (const std::string& name : names) {
    std::optional<std::string> extension = ExtensionAfter(name, kConfigPrefix);
    if (!extension || IsBackupExtension(*extension)) continue;
    // The binary search needs the names in ascending order as ListFiles delivers them; the
    // extensions keep that order.
    if (std::binary_search(names.begin(), names.end(), std::string(kAutoexecPrefix) + *extension))
      extensions.push_back(*extension);
  }
  return extensions;
}

std::string PairDescription(pc::Dos& dos, const std::string& programDir, const std::string& extension) {
  PairNames pair = StoredPair(programDir, extension);
  for (const std::string* name : {&pair.config, &pair.autoexec}) {
    std::optional<std::string> text = FileText(dos, *name);
    if (!text) continue;
    if (std::optional<std::string> remark = FirstRemark(*text)) return *remark;
  }
  return extension;
}

ConfigMenu ListFromPairs(pc::Dos& dos, const std::string& programDir, const std::string& rootDir) {
  ConfigMenu list;
  std::vector<std::string> extensions = FindPairs(dos, programDir);
  if (extensions.size() > static_cast<std::size_t>(kMaxConfigs)) extensions.resize(kMaxConfigs);
  list.count = static_cast<std::int16_t>(extensions.size());
  // In a filled list 0 means that no match was found yet; an empty list gets 1, as the loop below
  // does not run for it.
  list.current = list.count == 0 ? 1 : 0;
  PairNames live = LivePair(rootDir);
  std::optional<std::string> liveConfig = FileText(dos, live.config);
  std::optional<std::string> liveAutoexec = FileText(dos, live.autoexec);
  for (int n = 1; n <= list.count; ++n) {
    const std::string& extension = extensions[static_cast<std::size_t>(n - 1)];
    list.Entry(n) = {PairDescription(dos, programDir, extension), extension};
    PairNames stored = StoredPair(programDir, extension);
    // The first match wins, and later pairs are then not compared. Both live texts must be
    // present: without that test an unreadable live file would equal an unreadable stored one,
    // since two empty optionals compare equal.
    if (list.current == 0 && liveConfig && liveAutoexec && FileText(dos, stored.config) == liveConfig &&
        FileText(dos, stored.autoexec) == liveAutoexec)
      list.current = static_cast<std::int16_t>(n);
  }
  return list;
}

}  // namespace switcher
