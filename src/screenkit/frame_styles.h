// The characters of the four frame styles.
#pragma once

#include <cstdint>

namespace screenkit {

struct FrameChars {
  std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

// Styles 1-4; any other style draws the single frame.
FrameChars FrameCharsOf(int style);

}  // namespace screenkit
