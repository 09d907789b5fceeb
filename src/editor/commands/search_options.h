// The option letters of Find and Replace and the delimiters that bound a
// whole word.
#pragma once

#include <cstdint>
#include <string_view>

namespace editor {

struct SearchOptions {
  bool ignoreCase = false;  // U: a to z match A to Z
  bool backwards = false;   // B: towards the start of the text
  bool wholeWord = false;   // W: delimiters (or the line's ends) on both sides
  bool global = false;      // G: from the start (end) of the text; Replace: every occurrence
  bool limit = false;       // L: only within the block
  bool ask = true;          // cleared by N: replace without asking
};

// All flags reset, then every letter of the text applied, upper-cased;
// other characters are ignored.
SearchOptions ParseSearchOptions(std::string_view letters);

// The 34 characters that bound a whole word, in their fixed order.
inline constexpr std::string_view kSearchDelimiters = " \t\r\n',./?;:\"<>[]{}-=\\+|()*%@&^$#!~";

bool IsSearchDelimiter(std::uint8_t ch);

}  // namespace editor
