#include "pc/terminal/host_cell_look.h"

namespace pc {

int AnsiColour(int pcColour) {
  int swapped = (pcColour & 0x0A) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2);
  return swapped & 0x0F;
}

// 16 colours: pair 1 + foreground + 16 * background (pairs 1-128).
// 8 colours: pair foreground + 8 * background (pairs 0-63, so that a
// terminal with 64 pairs has them all; pair 0 is the default colours, set
// to black on black).
int PairCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kSixteen: return 128;
    case ColourDepth::kEight: return 63;
    case ColourDepth::kNone: return 0;
  }
  return 0;
}

PairColours ColoursOfPair(ColourDepth depth, int pair) {
  int perBackground = depth == ColourDepth::kSixteen ? 16 : 8;
  int index = depth == ColourDepth::kSixteen ? pair - 1 : pair;
  return {index % perBackground, index / perBackground};
}

CellLook LookOf(std::uint8_t attribute, ColourDepth depth) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  CellLook look;
  look.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::kSixteen:
      look.pair = static_cast<short>(1 + AnsiColour(foreground) + 16 * AnsiColour(background));
      break;
    case ColourDepth::kEight:
      look.pair = static_cast<short>(AnsiColour(foreground & 7) + 8 * AnsiColour(background));
      look.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::kNone:
      look.bold = (foreground & 8) != 0;
      look.reverse = background > (foreground & 7);
      break;
  }
  return look;
}

CursorLook CursorLookOf(std::uint16_t shape, int cellHeight) {
  int start = (shape >> 8) & 0x1F;
  int end = shape & 0x1F;
  if (shape & 0x2000) return CursorLook::kHidden;
  // A start below the end wraps round the cell on the PC: most of it shows.
  if (start > end) return CursorLook::kBlock;
  return 2 * (end - start + 1) >= cellHeight ? CursorLook::kBlock : CursorLook::kUnderline;
}

}  // namespace pc
