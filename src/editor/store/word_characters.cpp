/*
 * Tests a code against fixed ranges and a short list, independent of any locale; 255 and the
 * remaining punctuation are refused.
 */
#include "editor/store/word_characters.h"

namespace editor {

bool IsWordCharacter(std::uint8_t ch) {
  if (ch >= '0' && ch <= '9') return true;
  if (ch >= 'A' && ch <= 'Z') return true;
  if (ch >= 'a' && ch <= 'z') return true;
  switch (ch) {
    case '_':
    case '"':
    case '%':
    case ';':
    case '?':
    case '@':
    case '|':
      return true;
    default:
      return ch >= 128 && ch <= 254;
  }
}

}  // namespace editor
