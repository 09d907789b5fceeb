// Colour pairs as video attributes: background in the high nibble (0-7, so
// the blink bit is never set), foreground in the low one (0-15).
#pragma once

#include <cstdint>

namespace screenkit {

inline std::uint8_t Attribute(int fg, int bg) {
  return static_cast<std::uint8_t>(((bg & 0x07) << 4) | (fg & 0x0F));
}

}  // namespace screenkit
