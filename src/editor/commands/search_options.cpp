/*
 * Turns option letters into search flags and answers the whole-word test from a table built at
 * compile time.
 */
#include "editor/commands/search_options.h"

#include <array>

#include "pc/charset.h"

namespace editor {
namespace {

constexpr std::array<bool, 256> MakeDelimiterTable() {
  std::array<bool, 256> table{};
  // The cast keeps the index within 0 to 255 where char is signed.
  for (char ch : kSearchDelimiters) table[static_cast<std::uint8_t>(ch)] = true;
  return table;
}

constexpr std::array<bool, 256> kDelimiterTable = MakeDelimiterTable();

}  // namespace

SearchOptions ParseSearchOptions(std::string_view letters) {
  SearchOptions options;
  for (char ch : letters) {
    // Order and repeats do not matter, since each letter only sets its own flag one way: "ug" and
    // "GUG" give the same options.
    switch (pc::UpperCase(static_cast<std::uint8_t>(ch))) {
      case 'U': options.ignoreCase = true; break;
      case 'W': options.wholeWord = true; break;
      case 'B': options.backwards = true; break;
      case 'G': options.global = true; break;
      case 'L': options.limit = true; break;
      case 'N': options.ask = false; break;
      default: break;
    }
  }
  return options;
}

bool IsSearchDelimiter(std::uint8_t ch) { return kDelimiterTable[ch]; }

}  // namespace editor
