// How a cell's attribute and the BIOS cursor shape look on a terminal:
// pure rules, kept apart from the drawing so that they can be checked.
#pragma once

#include <cstdint>

namespace pc {

// What the terminal can show: no colours, 8 or 16 foregrounds.
enum class ColourDepth { kNone, kEight, kSixteen };

struct CellLook {
  short pair = 0;  // colour pair (unused without colours)
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};

// ANSI colour number of a PC colour number (PC: blue 1, green 2, red 4;
// ANSI: red 1, green 2, blue 4; bit 3, intensity, stays).
int AnsiColour(int pcColour);

// The pairs of the looks, 1 to PairCount, stand for the colours of
// ColoursOfPair; a terminal with fewer pairs than that is driven with
// fewer colours (on 8 colours, pair 0 is the terminal's default pair, to
// be set to black on black).
int PairCount(ColourDepth depth);
// Foreground and background (ANSI numbers) of a pair.
struct PairColours {
  int foreground;
  int background;
};
PairColours ColoursOfPair(ColourDepth depth, int pair);

// 16 colours: the pair of foreground and background; bit 7 blinks.
// 8 colours: a bright foreground is bold. No colours: the monochrome look,
// bold for intensity and reverse for a background lighter than the text.
CellLook LookOf(std::uint8_t attribute, ColourDepth depth);

enum class CursorLook { kHidden, kUnderline, kBlock };

// The BIOS shape word (start scan line high, end low; bit 5 of the start
// hides it) in a character cell of cellHeight scan lines: a cursor that
// covers half the cell or more is a block.
CursorLook CursorLookOf(std::uint16_t shape, int cellHeight);

}  // namespace pc
