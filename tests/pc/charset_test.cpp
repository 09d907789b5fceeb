#include "pc/charset.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pc {
namespace {

TEST(CharsetTest, EveryCodeRoundTripsThroughUnicode) {
  std::set<char32_t> glyphs;
  for (int code = 1; code < 256; ++code) {
    char32_t unicode = PcToUnicode(static_cast<std::uint8_t>(code));
    glyphs.insert(unicode);
    // Codes 1-31 and 127 show as glyphs, never as control characters.
    EXPECT_GE(unicode, 0x20u) << "code " << code;
    EXPECT_NE(unicode, 0x7Fu) << "code " << code;
    EXPECT_EQ(UnicodeToPc(unicode), static_cast<std::uint8_t>(code)) << "code " << code;
  }
  EXPECT_EQ(glyphs.size(), 255u);  // no two codes share a glyph
  // Code 0 shows as a blank; a blank maps back to 32.
  EXPECT_EQ(PcToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToPc(U' '), 0x20);
}

TEST(CharsetTest, GlyphsOfTheLowCodesAndTheEasilyConfused) {
  const std::pair<int, char32_t> cases[] = {
      {0x01, 0x263A}, {0x02, 0x263B}, {0x03, 0x2665}, {0x04, 0x2666}, {0x05, 0x2663},
      {0x06, 0x2660}, {0x07, 0x2022}, {0x08, 0x25D8}, {0x09, 0x25CB}, {0x0A, 0x25D9},
      {0x0B, 0x2642}, {0x0C, 0x2640}, {0x0D, 0x266A}, {0x0E, 0x266B}, {0x0F, 0x263C},
      {0x10, 0x25BA}, {0x11, 0x25C4}, {0x12, 0x2195}, {0x13, 0x203C}, {0x14, 0x00B6},
      {0x15, 0x00A7}, {0x16, 0x25AC}, {0x17, 0x21A8}, {0x18, 0x2191}, {0x19, 0x2193},
      {0x1A, 0x2192}, {0x1B, 0x2190}, {0x1C, 0x221F}, {0x1D, 0x2194}, {0x1E, 0x25B2},
      {0x1F, 0x25BC}, {0x7F, 0x2302},
      // Easily confused.
      {0xF9, 0x2219}, {0xFA, 0x00B7}, {0xFF, 0x00A0}, {0xE1, 0x00DF}, {0xE6, 0x00B5},
      // Samples of the upper half: letters, the frames, blocks, Greek.
      {0x80, 0x00C7}, {0x81, 0x00FC}, {0x9E, 0x20A7}, {0xA8, 0x00BF}, {0xB0, 0x2591},
      {0xB3, 0x2502}, {0xBA, 0x2551}, {0xBF, 0x2510}, {0xC0, 0x2514}, {0xC4, 0x2500},
      {0xC5, 0x253C}, {0xC9, 0x2554}, {0xCD, 0x2550}, {0xD5, 0x2552}, {0xD6, 0x2553},
      {0xDA, 0x250C}, {0xD9, 0x2518}, {0xDB, 0x2588}, {0xE0, 0x03B1}, {0xE3, 0x03C0},
      {0xEE, 0x03B5}, {0xF8, 0x00B0}, {0xFB, 0x221A}, {0xFE, 0x25A0},
  };
  for (auto [code, unicode] : cases)
    EXPECT_EQ(PcToUnicode(static_cast<std::uint8_t>(code)), unicode) << std::hex << "code " << code;
}

TEST(CharsetTest, TypedCharacters) {
  // Control characters typed on a terminal are the PC's control codes.
  EXPECT_EQ(UnicodeToPc(0x0D), 0x0D);
  EXPECT_EQ(UnicodeToPc(0x1B), 0x1B);
  EXPECT_EQ(UnicodeToPc(0x00), 0x00);
  EXPECT_EQ(UnicodeToPc(0x7F), 0x7F);
  // Characters the set lacks.
  EXPECT_EQ(UnicodeToPc(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToPc(0x0080), std::nullopt);
  EXPECT_EQ(UnicodeToPc(0x1F600), std::nullopt);
  // Lookalikes are told apart.
  EXPECT_EQ(UnicodeToPc(0x00DF), 0xE1);  // sharp s, not beta
  EXPECT_EQ(UnicodeToPc(0x03B2), std::nullopt);
  EXPECT_EQ(UnicodeToPc(0x00B5), 0xE6);  // micro sign
  EXPECT_EQ(UnicodeToPc(0x03BC), std::nullopt);
}

TEST(CharsetTest, Utf8BothWays) {
  std::string all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(Utf8ToPc(PcToUtf8(all)), all);

  EXPECT_EQ(PcToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
  EXPECT_EQ(PcToUtf8(std::string("a\0b", 3)), "a b");
  EXPECT_EQ(PcToUtf8("\xFF"), "\xC2\xA0");

  struct Case {
    std::string utf8;
    std::string pc;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", "caf\x82"},
      {"x\xE2\x82\xACy", "xy"},          // euro sign: not in the set
      {"\xF0\x9F\x98\x80z", "z"},        // four-byte character: not in the set
      {"a\x80" "b", "ab"},               // stray continuation byte
      {"a\xC3", "a"},                    // cut at the end
      {"\xC3" "b", "b"},                 // lead byte without its continuation
      {"\xE2\x95\x94\xE2\x95\x9D", "\xC9\xBC"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToPc(c.utf8), c.pc) << c.utf8;
}

TEST(CharsetTest, AppendUtf8Lengths) {
  const std::pair<char32_t, std::string> cases[] = {
      {U'A', "A"}, {0xE9, "\xC3\xA9"}, {0x2554, "\xE2\x95\x94"}, {0x1F600, "\xF0\x9F\x98\x80"},
  };
  for (const auto& [unicode, utf8] : cases) {
    std::string out = "<";
    AppendUtf8(out, unicode);
    EXPECT_EQ(out, "<" + utf8);
  }
}

}  // namespace
}  // namespace pc
