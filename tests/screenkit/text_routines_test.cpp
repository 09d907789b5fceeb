/*
 * Runs the static text helpers over tables of inputs and expected results: padding, fitting,
 * trimming and conversion between numbers and text. They need no screen or kit object. The tables
 * lean on the edges, such as empty text, zero or negative widths and malformed numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "screenkit/screen_kit.h"

namespace {

using screenkit::ScreenKit;
using screenkit::Side;

// The one-character mark that Fit_Text puts where text was cut off.
const std::string kArrow(1, '\x1A');

// Text longer than n loses its end, so "WIN95" at 3 gives "WIN"; a width of zero or less gives
// empty text.
TEST(TextRoutines, PadTextGivesExactlyN) {
  struct Case {
    std::string text;
    int n;
    char ch;
    std::string want;
  } cases[] = {{"DOS", 3, ' ', "DOS"}, {"1", 3, ' ', "1  "}, {"", 3, ' ', "   "}, {"WIN95", 3, ' ', "WIN"},
               {"ab", 5, '.', "ab..."}, {"abc", 0, ' ', ""}, {"abc", -2, ' ', ""}};
  for (const Case& c : cases) EXPECT_EQ(ScreenKit::Pad_Text(c.text, c.n, c.ch), c.want) << c.text << " " << c.n;
  EXPECT_EQ(ScreenKit::Pad_Text("x", 2), "x ");
}

// The side names the end that survives. The 22 characters of the \TOOLS directory cut to 15 keep
// their last 14 behind the arrow for kRight, and their first 14 before it for kLeft; kBoth cuts as
// kLeft does. At width 1 just the arrow is left.
TEST(TextRoutines, FitTextMarksACutWithTheArrow) {
  struct Case {
    std::string text;
    int n;
    Side side;
    std::string want;
  } cases[] = {
      {"\\BOOTFLIP\\", 15, Side::kRight, "\\BOOTFLIP\\     "},
      {"\\A23456789ABCDE", 15, Side::kRight, "\\A23456789ABCDE"},  // exactly 15
      {"\\TOOLS\\BOOTFLIP\\MENUS\\", 15, Side::kRight, kArrow + "OOTFLIP\\MENUS\\"},
      {"\\TOOLS\\BOOTFLIP\\MENUS\\", 15, Side::kLeft, "\\TOOLS\\BOOTFLI" + kArrow},
      {"abcdef", 5, Side::kBoth, "abcd" + kArrow},
      {"abcdef", 1, Side::kRight, kArrow},
      {"abcdef", 1, Side::kLeft, kArrow},
      {"abc", 0, Side::kLeft, ""},
      {"", 3, Side::kLeft, "   "},
  };
  for (const Case& c : cases) {
    std::string got = ScreenKit::Fit_Text(c.text, c.n, c.side);
    EXPECT_EQ(got, c.want) << c.text << " " << c.n;
    if (c.n > 0) {
      EXPECT_EQ(static_cast<int>(got.size()), c.n);
    }
  }
  // The switcher's directory display: a longer directory shows → and its last 14.
  std::string shown = ScreenKit::Trim_Text(ScreenKit::Fit_Text("\\TOOLS\\BOOTFLIP\\MENUS\\", 15, Side::kRight), Side::kBoth);
  // The text fills the whole width, so Trim_Text finds no padding to remove.
  EXPECT_EQ(shown, kArrow + "OOTFLIP\\MENUS\\");
}

TEST(TextRoutines, TrimTextRemovesTheCharacterAtTheChosenSide) {
  struct Case {
    std::string text;
    Side side;
    char ch;
    std::string want;
  } cases[] = {{"  a b  ", Side::kLeft, ' ', "a b  "},  {"  a b  ", Side::kRight, ' ', "  a b"},
               {"  a b  ", Side::kBoth, ' ', "a b"},    {"     ", Side::kBoth, ' ', ""},
               {"", Side::kBoth, ' ', ""},              {"xxaxx", Side::kBoth, 'x', "a"},
               {"  a", Side::kBoth, 'x', "  a"},        {"\\DIR\\", Side::kRight, '\\', "\\DIR"}};
  for (const Case& c : cases) EXPECT_EQ(ScreenKit::Trim_Text(c.text, c.side, c.ch), c.want) << "[" << c.text << "]";
}

TEST(TextRoutines, NumberTextIsPlainDecimal) {
  EXPECT_EQ(ScreenKit::Number_Text(0), "0");
  EXPECT_EQ(ScreenKit::Number_Text(9), "9");
  EXPECT_EQ(ScreenKit::Number_Text(-32768), "-32768");
  EXPECT_EQ(ScreenKit::Number_Text(1234567), "1234567");
}

// Blanks around the number and a sign right before the digits are accepted, and a point needs
// digits on both sides. Malformed text gives 0 as a whole, not the part that could be read: "12a"
// is 0, not 12. A result of 0 therefore does not tell "0" from bad input.
TEST(TextRoutines, TextNumberReadsDecimalsAndGivesZeroOtherwise) {
  struct Case {
    std::string text;
    double want;
  } cases[] = {{"2.5", 2.5},  {"2.55", 2.55}, {"0.5", 0.5}, {"30", 30},  {"45", 45},   {"-1", -1},
               {"-3", -3},    {"+7", 7},      {"007", 7},   {" 12 ", 12}, {"", 0},     {"x", 0},
               {"abc", 0},    {"2.", 0},      {".5", 0},    {"-", 0},     {"1e3", 0},  {"1.2.3", 0},
               {"12a", 0},    {"- 1", 0},     {"0", 0},     {"-0.5", -0.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ScreenKit::Text_Number(c.text), c.want) << "[" << c.text << "]";
}

}  // namespace
