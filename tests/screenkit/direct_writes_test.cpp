/*
 * Draws through ScreenKit on a virtual PC and reads the cells back from its video memory, both
 * characters and attributes. Columns and rows count from 1, and areas include both of their ends.
 * Drawing calls and At take the column first, while RowText and Attributes take the row first. A
 * new screen holds blanks with attribute 0x07, which the tests use to tell untouched cells from
 * drawn ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/virtual/virtual_pc.h"
#include "screenkit/screen_kit.h"

namespace {

using screenkit::ScreenKit;

struct DirectWrites : testing::Test {
  // Declared before kit, which is built on its pc() and so has to be destroyed first.
  pc::VirtualPc vpc;
  ScreenKit kit{vpc.pc()};
};

TEST_F(DirectWrites, PutTextWritesColoursAndLeavesTheCursor) {
  vpc.video.SetCursor(3, 4);
  kit.Put_Text(5, 2, 14, 1, "Hello");
  EXPECT_EQ(vpc.RowText(2, 5, 9), "Hello");
  // The background goes in the high four bits and the foreground in the low four: 1 and 14 give
  // 0x1E.
  for (std::uint8_t a : vpc.Attributes(2, 5, 9)) EXPECT_EQ(a, 0x1E);
  EXPECT_EQ(vpc.video.At(10, 2).character, ' ');
  EXPECT_EQ(vpc.video.CursorColumn(), 3);
  EXPECT_EQ(vpc.video.CursorRow(), 4);
}

TEST_F(DirectWrites, PutTextStaysOnItsRowAndOnTheScreen) {
  // Columns 78 to 80 take "abc"; the rest is dropped and does not run on into row 4.
  kit.Put_Text(78, 3, 7, 0, "abcdef");
  EXPECT_EQ(vpc.RowText(3, 78, 80), "abc");
  EXPECT_EQ(vpc.video.At(1, 4).character, ' ');
  // Text cut at the left edge is not shifted: "x" falls on column -1, "y" on 0, and only "z" lands
  // on column 1.
  kit.Put_Text(-1, 5, 7, 0, "xyz");
  EXPECT_EQ(vpc.RowText(5, 1, 2), "z ");
  kit.Put_Text(1, 26, 7, 0, "off");  // must not write anywhere
  kit.Put_Text(1, 0, 7, 0, "off");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(vpc.RowText(row).find("off"), std::string::npos);
}

TEST_F(DirectWrites, BackgroundNeverSetsTheBlinkBit) {
  // The top bit of an attribute means blinking, so only three bits of the background are kept: 9
  // becomes 1, which gives 0x1F.
  kit.Put_Text(1, 1, 15, 9, "x");
  EXPECT_EQ(vpc.video.At(1, 1).attribute, 0x1F);
}

// The half is rounded down: 35 characters start at 40 - 17 = 23, and 79 start at 40 - 39 = 1.
TEST_F(DirectWrites, PutCentredStartsAtFortyMinusHalfTheLength) {
  struct Case {
    std::string text;
    int column;
  } cases[] = {{"", 40}, {"a", 40}, {"ab", 39}, {"abc", 39}, {std::string(44, 'c'), 18},
               {"Auto-Starting Current Configuration", 23}, {std::string(79, 'w'), 1}};
  for (const Case& c : cases) {
    // Clears what the case before has drawn, since the search below could otherwise find its
    // letters.
    kit.Fill_Area(1, 20, 80, 20, 7, 0);
    kit.Put_Centred(20, 7, 0, c.text);
    std::string row = vpc.RowText(20);
    if (c.text.empty()) {
      EXPECT_EQ(row, std::string(80, ' '));
      continue;
    }
    EXPECT_EQ(static_cast<int>(row.find(c.text[0])) + 1, c.column) << c.text;
    EXPECT_EQ(row.substr(c.column - 1, c.text.size()), c.text);
  }
}

TEST_F(DirectWrites, FullWidthCentredTextStaysWhole) {
  // By the rule above, 80 characters would start at column 0 and lose the first one, so they have
  // to start at column 1. The "A" marks that first character.
  std::string text(80, 'q');
  text[0] = 'A';
  kit.Put_Centred(1, 7, 0, text);
  EXPECT_EQ(vpc.RowText(1), text);
}

TEST_F(DirectWrites, FillBlanksAndPaintKeepsCharacters) {
  kit.Put_Text(1, 1, 7, 0, "0123456789");
  kit.Put_Text(1, 2, 7, 0, "0123456789");
  kit.Fill_Area(3, 1, 5, 1, 14, 4);
  EXPECT_EQ(vpc.RowText(1, 1, 10), "01   56789");
  // Columns 2 and 6 lie just outside the area and show that nothing spills over its sides.
  EXPECT_EQ(vpc.Attributes(1, 2, 6), (std::vector<std::uint8_t>{0x07, 0x4E, 0x4E, 0x4E, 0x07}));
  kit.Paint_Area(3, 2, 5, 2, 0, 5);
  EXPECT_EQ(vpc.RowText(2, 1, 10), "0123456789");
  EXPECT_EQ(vpc.Attributes(2, 2, 6), (std::vector<std::uint8_t>{0x07, 0x50, 0x50, 0x50, 0x07}));
}

TEST_F(DirectWrites, AreasBeyondTheScreenAreClippedAndEmptyOnesDrawNothing) {
  // Only columns 79 and 80 of row 25 are left after clipping.
  kit.Fill_Area(79, 25, 90, 40, 0, 2);
  EXPECT_EQ(vpc.video.At(80, 25).attribute, 0x20);
  EXPECT_EQ(vpc.video.At(78, 25).attribute, 0x07);
  kit.Fill_Area(10, 5, 9, 5, 0, 3);  // x1 > x2
  kit.Frame_Area(10, 6, 20, 5, 0, 3, 1);
  // Stops at row 24 because the clipped fill above has coloured part of row 25.
  for (int row = 1; row <= 24; ++row)
    for (std::uint8_t a : vpc.Attributes(row, 1, 80)) ASSERT_EQ(a, 0x07);
}

TEST_F(DirectWrites, FrameStylesDrawTheirEdgesAndBlankTheInterior) {
  struct Case {
    int style;
    std::uint8_t tl, h, tr, v, bl, br;
  } cases[] = {{1, 0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9},
               {2, 0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC},
               {3, 0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xBD},
               {4, 0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xBE},
               {0, 0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9}};  // unknown: single
  for (const Case& c : cases) {
    // Covers the screen with "x" for each style, which removes the last frame and shows both that
    // the interior is blanked and that the cells beside the frame are left alone.
    for (int row = 1; row <= 25; ++row) kit.Put_Text(1, row, 7, 0, std::string(80, 'x'));
    kit.Frame_Area(10, 5, 20, 9, 15, 4, c.style);
    auto at = [&](int column, int row) { return vpc.video.At(column, row).character; };
    EXPECT_EQ(at(10, 5), c.tl) << c.style;
    EXPECT_EQ(at(20, 5), c.tr) << c.style;
    EXPECT_EQ(at(10, 9), c.bl) << c.style;
    EXPECT_EQ(at(20, 9), c.br) << c.style;
    for (int column = 11; column <= 19; ++column) {
      EXPECT_EQ(at(column, 5), c.h);
      EXPECT_EQ(at(column, 9), c.h);
    }
    for (int row = 6; row <= 8; ++row) {
      EXPECT_EQ(at(10, row), c.v);
      EXPECT_EQ(at(20, row), c.v);
      EXPECT_EQ(vpc.RowText(row, 11, 19), std::string(9, ' '));
      EXPECT_EQ(at(9, row), 'x');
      EXPECT_EQ(at(21, row), 'x');
    }
    for (int row = 5; row <= 9; ++row)
      for (std::uint8_t a : vpc.Attributes(row, 10, 20)) EXPECT_EQ(a, 0x4F);
  }
}

TEST_F(DirectWrites, CursorShapesFollowTheAdapter) {
  kit.Cursor_Hide();
  EXPECT_TRUE(vpc.video.CursorHidden());
  kit.Cursor_Block();
  EXPECT_EQ(vpc.video.CursorShape(), pc::kCursorBlockColour);
  kit.Cursor_Line();
  EXPECT_EQ(vpc.video.CursorShape(), pc::kCursorUnderlineColour);
  // The adapter changes under a kit that already exists, so the kit cannot keep the answer it got
  // at the start: the same two calls now have to give the monochrome shapes.
  vpc.video.SetAdapter(7, pc::kEquipmentMonochrome, false);
  kit.Cursor_Block();
  EXPECT_EQ(vpc.video.CursorShape(), pc::kCursorBlockMono);
  kit.Cursor_Line();
  EXPECT_EQ(vpc.video.CursorShape(), pc::kCursorUnderlineMono);
  EXPECT_FALSE(kit.Has_EGA_VGA());
  vpc.video.SetAdapter(3, pc::kEquipment80x25Colour, true);
  EXPECT_TRUE(kit.Has_EGA_VGA());
}

}  // namespace
