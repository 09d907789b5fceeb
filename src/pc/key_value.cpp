#include "pc/key_value.h"

namespace pc {

Key ReadKeyValue(Keyboard& keyboard) {
  const std::uint8_t first = keyboard.ReadKey();
  if (first != 0) return {first, false};
  return {keyboard.ReadKey(), true};
}

}  // namespace pc
