/*
 * Scans a line's 1-based positions for non-blanks; trailing blanks do not count as length, so "AB"
 * in ten positions has length 2.
 */
#include "editor/store/text_line.h"

namespace editor {

Column LineLength(const TextLine& line) {
  for (int i = line.capacity(); i >= 1; --i) {
    if (line.text[i] != kBlank) return static_cast<Column>(i);
  }
  return 0;
}

Column FirstNonBlank(const TextLine& line) {
  if (line.capacity() < 1) return 0;
  int i = 1;
  while (line.text[i] == kBlank && i < line.capacity()) ++i;
  return i == line.capacity() ? Column{0} : static_cast<Column>(i);
}

}  // namespace editor
