// Finding the line ends of a block: both finders against the plain reading
// of what a line end is, on chosen blocks and on random ones, and the walk
// through the bitmap they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/io/line_ends.h"

namespace editor {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The positions whose bits are set, read bit by bit.
std::vector<int> SetBits(const LineEndBits& ends) {
  std::vector<int> at;
  for (int i = 0; i < kFileBufferSize; ++i) {
    if ((ends[static_cast<std::size_t>(i / 64)] >> (i % 64) & 1) != 0) at.push_back(i);
  }
  return at;
}

// Where line ends start, straight from their definition.
std::vector<int> Reference(std::span<const std::uint8_t> data, LineEnd lineEnd) {
  std::vector<int> at;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (lineEnd == LineEnd::kLf ? data[i] == kLineFeed
                                : data[i] == kCarriageReturn && i + 1 < data.size() && data[i + 1] == kLineFeed)
      at.push_back(static_cast<int>(i));
  }
  return at;
}

// Both finders' positions, each from a bitmap that held every bit before.
std::vector<std::vector<int>> Found(std::span<const std::uint8_t> data, LineEnd lineEnd) {
  std::vector<std::vector<int>> found;
  for (auto find : {FindLineEnds, FindLineEndsPortable}) {
    LineEndBits ends;
    ends.fill(~std::uint64_t{0});
    find(data, lineEnd, ends);
    found.push_back(SetBits(ends));
  }
  return found;
}

TEST(LineEnds, AreFoundWhereTheyStart) {
  struct Case {
    const char* what;
    std::string bytes;
    LineEnd lineEnd;
    std::vector<int> at;
  };
  std::vector<int> everyOther;
  for (int i = 0; i < kFileBufferSize; i += 2) everyOther.push_back(i);
  std::vector<int> everyByte;
  for (int i = 0; i < kFileBufferSize; ++i) everyByte.push_back(i);
  const Case cases[] = {
      {"CR LF lines", "A\r\nB\r\n", LineEnd::kCrLf, {1, 4}},
      {"a CR as the last byte", "AB\r", LineEnd::kCrLf, {}},
      {"CR CR LF", "\r\r\n", LineEnd::kCrLf, {1}},
      {"lone CR and lone LF are characters", "A\rB\nC\n\rD\r\n", LineEnd::kCrLf, {8}},
      {"LF file", "A\nB\r\nC", LineEnd::kLf, {1, 4}},
      {"LF file, a CR is a character", "\r\r\n\r", LineEnd::kLf, {2}},
      {"nothing", "", LineEnd::kCrLf, {}},
      {"nothing, LF file", "", LineEnd::kLf, {}},
      {"one byte", "\n", LineEnd::kLf, {0}},
      {"a CR LF across 16-byte chunks", std::string(15, 'x') + "\r\n", LineEnd::kCrLf, {15}},
      {"a CR LF across 64-byte stretches", std::string(63, 'x') + "\r\nx", LineEnd::kCrLf, {63}},
      {"an LF as the 65th byte", std::string(64, 'x') + "\n", LineEnd::kLf, {64}},
      {"a CR LF ending a full block", std::string(2046, 'x') + "\r\n", LineEnd::kCrLf, {2046}},
      {"a CR ending a full block", std::string(2047, 'x') + "\r", LineEnd::kCrLf, {}},
      {"an LF ending a full block", std::string(2047, 'x') + "\n", LineEnd::kLf, {2047}},
      {"a block of CR LF", [] {
         std::string s;
         while (s.size() < 2048) s += "\r\n";
         return s;
       }(),
       LineEnd::kCrLf, everyOther},
      {"a block of LF", std::string(2048, '\n'), LineEnd::kLf, everyByte},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes data = Of(c.bytes);
    for (const std::vector<int>& found : Found(data, c.lineEnd)) EXPECT_EQ(found, c.at);
  }
}

// Random blocks of every length up to a full one, dense in line-end bytes,
// at any alignment in memory.
TEST(LineEnds, RandomBlocksAgreeWithTheDefinition) {
  std::mt19937 random(12);
  const std::uint8_t alphabet[] = {kCarriageReturn, kLineFeed, kCarriageReturn, kLineFeed, kCtrlZ, 'a', 0, 0xff};
  Bytes memory(kFileBufferSize + 16);
  for (int round = 0; round < 3000; ++round) {
    // Every short length, then lengths anywhere and lengths around the
    // 64-byte stretches.
    int length = round;
    if (round >= 300) {
      length = round % 2 == 0 ? static_cast<int>(random() % 2049)
                              : std::clamp(64 * static_cast<int>(random() % 33) + static_cast<int>(random() % 3) - 1,
                                           0, kFileBufferSize);
    }
    // The bytes after the data are random too: a CR at its end may have an
    // LF after it in memory.
    const std::size_t offset = random() % 16;
    for (std::uint8_t& b : memory) b = alphabet[random() % std::size(alphabet)];
    const std::span<const std::uint8_t> data(memory.data() + offset, static_cast<std::size_t>(length));
    for (LineEnd lineEnd : {LineEnd::kCrLf, LineEnd::kLf}) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", length " << length
                                      << (lineEnd == LineEnd::kLf ? ", LF" : ", CR LF"));
      const std::vector<int> expected = Reference(data, lineEnd);
      for (const std::vector<int>& found : Found(data, lineEnd)) ASSERT_EQ(found, expected);
    }
  }
}

TEST(LineEndWalk, GoesThroughTheBitsInOrderAndStaysAtTheEnd) {
  std::mt19937 random(5);
  for (int round = 0; round < 100; ++round) {
    LineEndBits ends{};
    // Empty, only the first bit, only the last, or a few anywhere.
    if (round == 1) ends.front() = 1;
    if (round == 2) ends.back() = std::uint64_t{1} << 63;
    if (round > 2) {
      for (int k = static_cast<int>(random() % 40); k >= 0; --k) {
        const unsigned i = random() % kFileBufferSize;
        ends[i / 64] |= std::uint64_t{1} << (i % 64);
      }
    }
    LineEndWalk walk(ends);
    std::vector<int> walked;
    for (int e; (e = walk.Next()) >= 0;) {
      EXPECT_EQ(walk.Next(), e) << "a look ahead takes nothing";
      walked.push_back(e);
      walk.Take();
    }
    EXPECT_EQ(walked, SetBits(ends));
    EXPECT_EQ(walk.Next(), -1);
  }
}

}  // namespace
}  // namespace editor
