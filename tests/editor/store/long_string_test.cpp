/*
 * Checks the text searches, upcasing and control-key folding against tables of worked cases. Both
 * searches see the text from position 1 on, so a result of 0 can stand for nothing found. Search
 * limits are inclusive, and those beyond the buffer are clipped to it.
 */
#include "editor/store/long_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace editor {
namespace {

// A buffer whose position 0 is a spare byte in front of the text.
std::vector<std::uint8_t> Buffer(const std::string& text) {
  std::vector<std::uint8_t> b(text.size() + 1, ' ');
  std::copy(text.begin(), text.end(), b.begin() + 1);
  return b;
}

TEST(FindForward, FindsTheFirstFullMatchInTheRange) {
  const auto b = Buffer("abcabcabca");
  struct Case {
    int from, to;
    const char* pattern;
    int result;
  };
  // An empty pattern, a pattern longer than the text and a range ending before it starts all give
  // 0. With the INT_MIN and INT_MAX limits, a length computed as to - from + 1 would overflow.
  const Case cases[] = {
      {1, 10, "bca", 2}, {3, 10, "bca", 5}, {1, 3, "bca", 0},  // a match at 2 would end at 4
      {1, 4, "bca", 2},  {1, 10, "", 0},    {1, 10, "abd", 0}, {1, 10, "a", 1},
      {9, 10, "ca", 9},  {10, 10, "a", 10}, {5, 4, "a", 0},
      {-20, 500, "ca", 3},  // a range beyond the buffer is held to it
      {1, 10, "abcabcabcab", 0},
      {1, INT_MIN, "a", 0},  {INT_MAX, INT_MIN, "a", 0}, {INT_MIN, INT_MAX, "bc", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindForward(b, c.from, c.to, c.pattern), c.result) << c.from << ".." << c.to << " " << c.pattern;
  }
}

TEST(FindBackward, FindsTheRightmostMatchEndingByLast) {
  const auto b = Buffer("abcabcabca");
  struct Case {
    int last;
    const char* pattern;
    int result;
  };
  const Case cases[] = {
      {10, "abc", 7}, {8, "abc", 4},  // the match at 7 would end at 9
      {9, "abc", 7},  {2, "abc", 0},  {10, "", 0}, {10, "a", 10},
      {3, "abc", 1},  {500, "ca", 9}, {10, "xbc", 0}, {INT_MIN, "a", 0}, {INT_MAX, "bc", 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindBackward(b, c.last, c.pattern), c.result) << c.last << " " << c.pattern;
  }
}

TEST(FindSearch, HighBytesCompareAsBytes) {
  // Where char is signed, 0x81 is -127 and would never equal the buffer's 129 unless both sides
  // are compared as unsigned bytes.
  const auto b = Buffer("x\x81\xfe\xff\x81\xfe");
  EXPECT_EQ(FindForward(b, 1, 6, "\x81\xfe"), 2);
  EXPECT_EQ(FindBackward(b, 6, "\x81\xfe"), 5);
}

TEST(Upcase, StringsAndSpans) {
  std::string s = "abc XYZ 123 \x84z";
  UpcaseString(s);
  EXPECT_EQ(s, "ABC XYZ 123 \x84Z");
  std::vector<std::uint8_t> b = Buffer("abcdef");
  // The count runs from position 1, so 3 covers a, b and c.
  UpcaseSpan(b, 3);
  EXPECT_EQ(std::string(b.begin(), b.end()), " ABCdef");
  UpcaseSpan(b, 0);
  UpcaseSpan(b, 400);  // held to the buffer
  EXPECT_EQ(std::string(b.begin(), b.end()), " ABCDEF");
  EXPECT_TRUE(IsEmptyString(""));
  ClearString(s);
  EXPECT_TRUE(IsEmptyString(s));
}

TEST(KeyToControl, FoldsLettersOnly) {
  // Masking with 31 alone would also turn '1' into 17 and 0xE1 into 1; codes outside the letters
  // must come back unchanged.
  const int cases[][2] = {{'k', 11}, {'K', 11}, {'a', 1}, {'Z', 26}, {'1', 49}, {27, 27}, {'@', '@'}, {'[', '['},
                          {0xE1, 0xE1}};
  for (auto [in, out] : cases) EXPECT_EQ(KeyToControl(static_cast<std::uint8_t>(in)), out) << in;
}

}  // namespace
}  // namespace editor
