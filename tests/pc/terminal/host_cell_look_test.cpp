#include "pc/terminal/host_cell_look.h"

#include <gtest/gtest.h>

#include <set>

namespace pc {
namespace {

TEST(HostCellLookTest, PcColoursBecomeAnsiColours) {
  // PC 0-7: black blue green cyan red magenta brown grey; ANSI counts red 1, blue 4.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(HostCellLookTest, SixteenColoursUseOnePairPerCombination) {
  std::set<int> pairs;
  for (int attribute = 0; attribute < 128; ++attribute) {
    CellLook look = LookOf(static_cast<std::uint8_t>(attribute), ColourDepth::kSixteen);
    EXPECT_FALSE(look.bold || look.reverse || look.blink) << attribute;
    ASSERT_GE(look.pair, 1);
    ASSERT_LE(look.pair, PairCount(ColourDepth::kSixteen));
    PairColours colours = ColoursOfPair(ColourDepth::kSixteen, look.pair);
    EXPECT_EQ(colours.foreground, AnsiColour(attribute & 0x0F)) << attribute;
    EXPECT_EQ(colours.background, AnsiColour((attribute >> 4) & 7)) << attribute;
    pairs.insert(look.pair);
  }
  EXPECT_EQ(pairs.size(), 128u);
  // Yellow on blue, the editor's text colour: ANSI 11 on 4.
  PairColours text = ColoursOfPair(ColourDepth::kSixteen, LookOf(0x1E, ColourDepth::kSixteen).pair);
  EXPECT_EQ(text.foreground, 11);
  EXPECT_EQ(text.background, 4);
  EXPECT_TRUE(LookOf(0x9E, ColourDepth::kSixteen).blink);
}

TEST(HostCellLookTest, EightColoursShowBrightAsBoldWithin64Pairs) {
  for (int attribute = 0; attribute < 128; ++attribute) {
    CellLook look = LookOf(static_cast<std::uint8_t>(attribute), ColourDepth::kEight);
    EXPECT_EQ(look.bold, (attribute & 0x08) != 0) << attribute;
    ASSERT_GE(look.pair, 0);
    ASSERT_LE(look.pair, 63);  // a terminal with 64 pairs has 0-63
    if (look.pair == 0) {
      EXPECT_EQ(attribute & 0x77, 0) << "pair 0 is black on black";
      continue;
    }
    PairColours colours = ColoursOfPair(ColourDepth::kEight, look.pair);
    EXPECT_EQ(colours.foreground, AnsiColour(attribute & 7)) << attribute;
    EXPECT_EQ(colours.background, AnsiColour((attribute >> 4) & 7)) << attribute;
  }
  EXPECT_EQ(PairCount(ColourDepth::kEight), 63);
}

TEST(HostCellLookTest, WithoutColoursTheMonochromeLook) {
  struct Case {
    std::uint8_t attribute;
    bool bold, reverse;
  };
  const Case cases[] = {
      {0x07, false, false},  // normal
      {0x0F, true, false},   // intense
      {0x70, false, true},   // reverse (status lines)
      {0x38, true, true},    // dark grey on cyan: light background, intensity bit
      {0x1E, true, false},   // yellow on blue: light text
      {0x7F, true, false},   // white on grey
  };
  for (const Case& c : cases) {
    CellLook look = LookOf(c.attribute, ColourDepth::kNone);
    EXPECT_EQ(look.bold, c.bold) << std::hex << int(c.attribute);
    EXPECT_EQ(look.reverse, c.reverse) << std::hex << int(c.attribute);
  }
}

TEST(HostCellLookTest, CursorShapes) {
  struct Case {
    std::uint16_t shape;
    int cellHeight;
    CursorLook look;
  };
  const Case cases[] = {
      {0x2000, 8, CursorLook::kHidden},    {0x2607, 8, CursorLook::kHidden},
      {0x0607, 8, CursorLook::kUnderline}, {0x0507, 8, CursorLook::kUnderline},
      {0x0007, 8, CursorLook::kBlock},     {0x0407, 8, CursorLook::kBlock},
      {0x0B0C, 14, CursorLook::kUnderline}, {0x090C, 14, CursorLook::kUnderline},
      {0x000C, 14, CursorLook::kBlock},    {0x0701, 8, CursorLook::kBlock},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursorLookOf(c.shape, c.cellHeight), c.look) << std::hex << c.shape;
}

}  // namespace
}  // namespace pc
