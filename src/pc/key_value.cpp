/*
 * Writes and reads both key forms; the second read keeps a scan code from passing for a character.
 */
#include "pc/key_value.h"

namespace pc {

std::vector<std::uint8_t> KeyBytesOf(Key key) {
  if (key.extended) return {0, key.code};
  return {key.code};
}

Key ReadKeyValue(Keyboard& keyboard) {
  const std::uint8_t first = keyboard.ReadKey();
  if (first != 0) return PlainKey(first);
  return ExtendedKey(keyboard.ReadKey());
}

}  // namespace pc
