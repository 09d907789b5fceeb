// Texts and blocks turned into the bytes of their file: line ends between
// lines, no trailing blanks, the Ctrl-Z of a DOS text, and whole blocks of
// at most 2046 bytes plus a line end, never splitting a line.
#include <gtest/gtest.h>

#include "editor/io/file_writing.h"
#include "editor/io/typeahead.h"
#include "files_fixture.h"

namespace editor {
namespace {

using testing::FilesTest;

class TextWriting : public FilesTest {
 protected:
  // The bytes of the stretch, as blocks handed to the flush.
  std::vector<std::string> Blocks(const TextStretch& stretch, LineEnd lineEnd, bool endMark) {
    std::vector<std::string> blocks;
    BlockWriter writer(buffer, [&](const std::uint8_t* bytes, int count) {
      blocks.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
      return true;
    });
    EXPECT_TRUE(PutStretch(stretch, lineEnd, writer, [] { return true; }));
    if (endMark) writer.PutByte(kCtrlZ);
    EXPECT_TRUE(writer.Finish());
    return blocks;
  }
  std::string Bytes(const TextStretch& stretch, LineEnd lineEnd = LineEnd::kCrLf, bool endMark = true) {
    std::string all;
    for (const std::string& b : Blocks(stretch, lineEnd, endMark)) all += b;
    return all;
  }
  TextStretch WholeText() { return {FirstLineOf(W()), 1, nullptr, 0}; }
  TextLine* Line(int n) {
    TextLine* p = FirstLineOf(W());
    while (--n > 0) p = p->next;
    return p;
  }
};

TEST_F(TextWriting, TextsBecomeBytes) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    LineEnd lineEnd;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty last line", {"A", "B", ""}, LineEnd::kCrLf, "A\r\nB\r\n\x1a"},
      {"no empty last line", {"A", "B"}, LineEnd::kCrLf, "A\r\nB\x1a"},
      {"trailing blanks dropped", {"A   ", "  B ", "   "}, LineEnd::kCrLf, "A\r\n  B\r\n\x1a"},
      {"control bytes kept", {"\tX\r\x1b\xB3"}, LineEnd::kCrLf, "\tX\r\x1b\xB3\x1a"},
      {"one empty line", {""}, LineEnd::kCrLf, "\x1a"},
      {"LF text", {"A ", "B", ""}, LineEnd::kLf, "A\nB\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetText(c.lines);
    EXPECT_EQ(Bytes(WholeText(), c.lineEnd, c.lineEnd == LineEnd::kCrLf), c.bytes);
  }
}

TEST_F(TextWriting, BlocksBecomeBytes) {
  struct Case {
    const char* what;
    int firstLine;
    Column from;
    int lastLine;
    Column to;
    std::string bytes;
  };
  const Case cases[] = {
      {"column 3 to column 5 of the next line", 1, 3, 2, 5, "cdef\r\nghij"},
      {"within one line", 2, 2, 2, 4, "hi"},
      {"end beyond the line's text", 3, 1, 3, 40, "mn"},
      {"begin beyond the line's text", 1, 20, 2, 2, "\r\ng"},
      {"three lines", 1, 6, 3, 2, "f\r\nghijkl\r\nm"},
  };
  SetText({"abcdef", "ghijkl", "mn  "});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Bytes({Line(c.firstLine), c.from, Line(c.lastLine), c.to}, LineEnd::kCrLf, false), c.bytes);
  }
}

TEST_F(TextWriting, LongTextsGoOutInWholeBlocksOfLines) {
  std::vector<std::string> lines;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    // Lengths 0 to 131, so that blocks fill to every possible edge.
    std::string line(static_cast<std::size_t>(i * 37 % 132), static_cast<char>('a' + i % 26));
    lines.push_back(line);
    expected += line + (i + 1 < 300 ? "\r\n" : "");
  }
  SetText(lines);
  const std::vector<std::string> blocks = Blocks(WholeText(), LineEnd::kCrLf, true);
  ASSERT_GT(blocks.size(), 4u);
  std::string all;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_LE(blocks[i].size(), static_cast<std::size_t>(kFileBufferSize));
    // Every block but the last ends with a line end: no line is split.
    if (i + 1 < blocks.size()) {
      EXPECT_EQ(blocks[i].substr(blocks[i].size() - 2), "\r\n") << i;
    }
    all += blocks[i];
  }
  EXPECT_EQ(all, expected + "\x1a");
}

TEST_F(TextWriting, AFullBlockFollowedByEmptyLinesIsWrittenFirst) {
  // 2046 characters and a CR LF fill the buffer exactly; the empty lines
  // after them must not write past it.
  std::vector<std::string> lines;
  for (int i = 0; i < 15; ++i) lines.emplace_back(131, 'k');
  lines.emplace_back(2046 - 15 * 131 - 15 * 2, 'e');
  lines.insert(lines.end(), {"", "", "", "z"});
  SetText(lines);
  const std::vector<std::string> blocks = Blocks(WholeText(), LineEnd::kCrLf, true);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].size(), 2048u);
  EXPECT_EQ(blocks[1], "\r\n\r\n\r\nz\x1a");
}

TEST_F(TextWriting, TheProgressIsAskedEveryFewLinesAndAStoppedWalkWritesNoMore) {
  std::vector<std::string> lines;
  for (int i = 0; i < 3 * kLinesPerPoll; ++i) lines.push_back(std::to_string(i));
  SetText(lines);
  int polls = 0;
  std::string written;
  BlockWriter writer(buffer, [&written](const std::uint8_t* bytes, int count) {
    written.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return true;
  });
  EXPECT_FALSE(PutStretch(WholeText(), LineEnd::kLf, writer, [&] { return ++polls < 3; }));
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(polls, 3);  // before lines 1, 1 + kLinesPerPoll and 1 + 2 * kLinesPerPoll
  std::string expected;
  for (int i = 0; i < 2 * kLinesPerPoll; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace editor
