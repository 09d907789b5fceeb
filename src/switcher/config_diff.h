// The differences between two pairs of start-up files as a unified diff
// (the form of diff -u, three lines of context) with DOS names as labels.
// Lines are compared without their line ends; files that differ in those
// alone say so in a line of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/dos.h"
#include "switcher/pair_names.h"

namespace switcher {

// The diff's lines (PC text), nothing when the two texts are the same bytes.
std::vector<std::string> UnifiedDiff(std::string_view oldLabel, std::string_view oldText, std::string_view newLabel,
                                     std::string_view newText);

struct PairDiff {
  std::vector<std::string> lines;  // CONFIG's diff, then AUTOEXEC's
  std::string unreadable;          // a file that could not be read, and why ...
  int code = pc::kDosOk;           // ... its result code; the diff is then empty
  bool Same() const { return unreadable.empty() && lines.empty(); }
};

// From the first pair (the "---" side) to the second (the "+++" side).
PairDiff DiffPairs(pc::Dos& dos, const PairNames& from, const PairNames& to);

}  // namespace switcher
