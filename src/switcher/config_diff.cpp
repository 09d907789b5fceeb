/*
 * Compares texts line by line and writes the result as a unified diff. DiffPairs reads both files
 * of a kind, CONFIG first, and hands their bytes to UnifiedDiff, which splits them with LinesOf,
 * lets dtl find the changes and formats its hunks. Equal bytes yield no lines at all, so an empty
 * result without an unreadable file means that the pairs are the same.
 */
#include "switcher/config_diff.h"

#include <dtl/dtl.hpp>

#include "pc/files/dos_files.h"

namespace switcher {

namespace {

// A final LF opens no further line: "a\r\nb" and "a\nb\n" both give "a", "b". Blank lines in
// between are kept, and an empty text gives none.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// "@@ -a,b +c,d @@", an empty range starting at the line before it, as diff -u writes it.
std::string HunkHeader(long long a, long long b, long long c, long long d) {
  // Start 4 with count 0 is written "3,0"; a start of 0 stays 0 rather than becoming -1.
  auto range = [](long long start, long long count) {
    return std::to_string(count == 0 && start > 0 ? start - 1 : start) + "," + std::to_string(count);
  };
  return "@@ -" + range(a, b) + " +" + range(c, d) + " @@";
}

}  // namespace

std::vector<std::string> UnifiedDiff(std::string_view oldLabel, std::string_view oldText, std::string_view newLabel,
                                     std::string_view newText) {
  if (oldText == newText) return {};
  std::vector<std::string> out = {"--- " + std::string(oldLabel), "+++ " + std::string(newLabel)};
  std::vector<std::string> before = LinesOf(oldText);
  std::vector<std::string> after = LinesOf(newText);
  // The bytes differ here but the lines do not; dtl would find no hunk and the labels would stand
  // alone.
  if (before == after) {
    out.push_back("\\ The files differ only in their line ends or end-of-file mark");
    return out;
  }
  dtl::Diff<std::string, std::vector<std::string>> diff(before, after);
  // The hunks are built from the edit script that compose() leaves, so this order is needed.
  diff.compose();
  diff.composeUnifiedHunks();
  for (const auto& hunk : diff.getUniHunks()) {
    out.push_back(HunkHeader(hunk.a, hunk.b, hunk.c, hunk.d));
    auto add = [&](const auto& elements) {
      for (const auto& [line, info] : elements) {
        // Unchanged lines between two close changes lie within hunk.change, so the blank mark is
        // needed there too.
        char mark = info.type == dtl::SES_ADD ? '+' : info.type == dtl::SES_DELETE ? '-' : ' ';
        out.push_back(mark + line);
      }
    };
    add(hunk.common[0]);
    add(hunk.change);
    add(hunk.common[1]);
  }
  return out;
}

PairDiff DiffPairs(pc::Dos& dos, const PairNames& from, const PairNames& to) {
  PairDiff result;
  const std::pair<const std::string*, const std::string*> files[] = {{&from.config, &to.config},
                                                                     {&from.autoexec, &to.autoexec}};
  for (const auto& [oldName, newName] : files) {
    std::string texts[2];
    const std::string* names[2] = {oldName, newName};
    for (int i = 0; i < 2; ++i) {
      pc::FileRead file = pc::ReadWholeFile(dos, *names[i]);
      if (!file.Done()) {
        // Drops CONFIG's diff when an AUTOEXEC file fails, so that no half result is returned.
        result.lines.clear();
        result.unreadable = *names[i];
        result.code = file.opened != pc::kDosOk ? file.opened : file.read;
        return result;
      }
      texts[i] = std::move(file.bytes);
    }
    std::vector<std::string> lines = UnifiedDiff("C:" + *oldName, texts[0], "C:" + *newName, texts[1]);
    result.lines.insert(result.lines.end(), lines.begin(), lines.end());
  }
  return result;
}

}  // namespace switcher
