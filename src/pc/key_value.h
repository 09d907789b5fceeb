// One key as the BIOS delivers it: a character code, or an extended key (the
// byte 0 followed by its scan code) read whole.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/keyboard.h"

namespace pc {

struct Key {
  std::uint8_t code = 0;  // the character, or the scan code of an extended key
  bool extended = false;
  friend bool operator==(const Key&, const Key&) = default;
};

inline Key PlainKey(std::uint8_t code) { return {code, false}; }
inline Key ExtendedKey(std::uint8_t scanCode) { return {scanCode, true}; }

// The BIOS bytes of the key: the code, or 0 and the scan code.
std::vector<std::uint8_t> KeyBytesOf(Key key);

// Reads one key (waiting when none is pressed): a plain byte, or the 0 of an
// extended key and the scan code that is waiting right after it.
Key ReadKeyValue(Keyboard& keyboard);

}  // namespace pc
