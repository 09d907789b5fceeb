#include "editor/store/text_line.h"

namespace editor {

Column LineLength(const TextLine& line) {
  // The buffer's address decoded once, not again for every position.
  const std::uint8_t* text = line.text.get();
  int i = line.capacity();
  while (i >= 1 && text[i] == kBlank) --i;
  return static_cast<Column>(i);
}

Column FirstNonBlank(const TextLine& line) {
  if (line.capacity() < 1) return 0;
  int i = 1;
  while (line.text[i] == kBlank && i < line.capacity()) ++i;
  return i == line.capacity() ? Column{0} : static_cast<Column>(i);
}

}  // namespace editor
