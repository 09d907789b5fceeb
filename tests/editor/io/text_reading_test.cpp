// Reading files into texts: the bytes of a file and the lines it becomes,
// the carry of unfinished lines across 2048-byte blocks, cutting of long
// lines, Ctrl-Z as the end of data and the choice of the line end.
#include <gtest/gtest.h>

#include <random>

#include "editor/io/file_reading.h"
#include "editor/io/insert_lines.h"
#include "editor/io/text_loading.h"
#include "editor/store/block_markers.h"
#include "editor/store/line_memory.h"
#include "editor/store/store_invariants.h"
#include "files_fixture.h"

namespace editor {
namespace {

using testing::FilesTest;

const InsertOptions kWholeFile{false, 1, true};
const InsertOptions kAsBlock{true, 1, false};

class TextReading : public FilesTest {
 protected:
  explicit TextReading(EditorSettings settings = {}) : FilesTest({}, settings) {}
  FileReadOutcome Read(const std::string& bytes, const InsertOptions& options = kWholeFile) {
    vpc.WriteFile("IN.TXT", bytes);
    return ReadFileIntoText(ed(), io, buffer, "C:\\IN.TXT", options, [] { return true; });
  }
};

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

TEST_F(TextReading, BytesBecomeLines) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    LineEnd lineEnd;
    bool cut;
  };
  const std::string x300 = Repeat('x', 300);
  // A first line of 2047 characters whose last byte is the block's last
  // byte; the next block starts with an LF, or with the next line.
  const std::string toBlockEnd = "a\n" + Repeat('b', 2045);
  std::vector<std::string> crLfAtBlockEnd;
  for (int at = 0; at < 2047; at += kMaxReadLine) crLfAtBlockEnd.push_back(toBlockEnd.substr(at, kMaxReadLine));
  std::vector<std::string> crAtBlockEnd = {"a"};
  for (int at = 0; at < 2047; at += kMaxReadLine) crAtBlockEnd.push_back((Repeat('b', 2045) + "\rc").substr(at, kMaxReadLine));
  crLfAtBlockEnd.insert(crLfAtBlockEnd.end(), {"c\n", ""});
  crAtBlockEnd.push_back("");
  const Case cases[] = {
      {"final CR LF", "A\r\nB\r\n", {"A", "B", ""}, LineEnd::kCrLf, false},
      {"no final CR LF", "A\r\nB", {"A", "B", ""}, LineEnd::kCrLf, false},
      {"300 characters", x300 + "\r\n", {Repeat('x', 131), Repeat('x', 131), Repeat('x', 38), ""}, LineEnd::kCrLf, true},
      {"131 characters are one line", Repeat('y', 131) + "\r\n", {Repeat('y', 131), ""}, LineEnd::kCrLf, false},
      {"262 characters", Repeat('z', 262) + "\r\nA", {Repeat('z', 131), Repeat('z', 131), "A", ""}, LineEnd::kCrLf, true},
      {"lone CR and LF stay", "A\rB\n\r\n", {"A\rB\n", ""}, LineEnd::kCrLf, false},
      {"any CR LF makes a CR LF file", "A\nB\r\nC\n", {"A\nB", "C\n", ""}, LineEnd::kCrLf, false},
      {"Ctrl-Z first", "\x1a" "A\r\n", {"", ""}, LineEnd::kCrLf, false},
      {"Ctrl-Z in the middle", "A\r\nB\x1a" "C\r\nD", {"A", "B", ""}, LineEnd::kCrLf, false},
      {"Ctrl-Z hides a later CR LF", "A\nB\x1a\r\n", {"A", "B", ""}, LineEnd::kLf, false},
      {"empty file", "", {"", ""}, LineEnd::kCrLf, false},
      {"no line end at all", "FILES=40", {"FILES=40", ""}, LineEnd::kCrLf, false},
      {"tabs and high bytes kept", "\tA\xB3\x01\r\n", {"\tA\xB3\x01", ""}, LineEnd::kCrLf, false},
      {"LF file", "A\nB\n", {"A", "B", ""}, LineEnd::kLf, false},
      {"LF file, lone CR stays", "A\rB\nC", {"A\rB", "C", ""}, LineEnd::kLf, false},
      {"LF file, long line", x300 + "\n", {Repeat('x', 131), Repeat('x', 131), Repeat('x', 38), ""}, LineEnd::kLf, true},
      {"a CR LF split between two blocks", toBlockEnd + "\r\nc\n", crLfAtBlockEnd, LineEnd::kCrLf, true},
      {"a CR at a block's end, no LF after it", toBlockEnd + "\rc\n", crAtBlockEnd, LineEnd::kLf, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileReadOutcome outcome = Read(c.bytes);
    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(outcome.lineEnd, c.lineEnd);
    EXPECT_EQ(outcome.linesCut, c.cut);
    EXPECT_FALSE(W().modified);
    EXPECT_EQ(W().cursorLine, W().topLine);
    EXPECT_EQ(W().cursorColumn, 1);
    EXPECT_TRUE(messages.empty());
    SetText({""});
  }
}

// Files of many lines of every length around the block size: each line
// comes back whole, or cut into 131-character pieces, wherever the blocks
// of 2048 bytes happen to divide it. The last files hold short lines only,
// hundreds to a block.
TEST_F(TextReading, LinesComeBackWholeAcrossBlocks) {
  std::mt19937 random(7);
  for (LineEnd lineEnd : {LineEnd::kCrLf, LineEnd::kLf}) {
    for (int file = 0; file < 26; ++file) {
      const unsigned longest = file < 20 ? 280 : 12;
      std::string bytes;
      std::vector<std::string> expected;
      for (int i = 0; bytes.size() < 9000; ++i) {
        const int length = static_cast<int>(random() % longest);
        std::string line;
        for (int k = 0; k < length; ++k) line += static_cast<char>('a' + (i + k) % 26);
        bytes += line + (lineEnd == LineEnd::kCrLf ? "\r\n" : "\n");
        for (int at = 0; at == 0 || at < length; at += kMaxReadLine) expected.push_back(line.substr(at, kMaxReadLine));
      }
      expected.push_back("");
      SCOPED_TRACE(file);
      FileReadOutcome outcome = Read(bytes);
      EXPECT_EQ(outcome.lineEnd, lineEnd);
      ASSERT_EQ(Lines(), expected);
      SetText({""});
    }
  }
}

// A CR as the last byte of the data pairs with no LF after it: not with
// one behind the Ctrl-Z, nor with a byte of the previous block left in the
// buffer past a short last block.
TEST_F(TextReading, ACrEndingTheDataEndsNoLine) {
  // The first block ends with a CR LF and holds an LF as its 65th byte,
  // just past the last block's CR.
  const std::string a63 = Repeat('a', 63);
  const std::string b1981 = Repeat('b', 1981);
  const std::string x63 = Repeat('x', 63);
  std::vector<std::string> twoBlocks = {a63};
  for (int at = 0; at < 1981; at += kMaxReadLine) twoBlocks.push_back(b1981.substr(at, kMaxReadLine));
  twoBlocks.insert(twoBlocks.end(), {x63 + "\r", ""});
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a CR before the Ctrl-Z", "A\r\n" + x63 + "\r\x1a\n", {"A", x63 + "\r", ""}},
      {"a CR ending a short last block", a63 + "\r\n" + b1981 + "\r\n" + x63 + "\r", twoBlocks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes).lineEnd, LineEnd::kCrLf);
    EXPECT_EQ(Lines(), c.lines);
    SetText({""});
  }
}

TEST_F(TextReading, LinesAreSizedExactly) {
  Read("ABC\r\n\r\n" + Repeat('q', 140) + "\r\n");
  std::vector<int> capacities;
  for (const TextLine* p = W().topLine; p != nullptr; p = p->next) capacities.push_back(p->capacity());
  // The first read line joins the text's first line and the last line is
  // the rest of the split one: both keep their sizes.
  EXPECT_EQ(std::vector<int>(capacities.begin() + 1, capacities.end() - 1), (std::vector<int>{1, 132, 10}));
  EXPECT_EQ(ed().memoryReserve, kNormalMemoryReserve);
  EXPECT_FALSE(ed().exactLineSizes);
}

TEST_F(TextReading, ReadingAsABlockInsertsAtTheCursorAndMarksTheBlock) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    int endLine;
    Column endColumn;
  };
  const Case cases[] = {
      {"lines with a final line end", "12\r\n34\r\n", {"ab12", "34", "cd"}, 3, 1},
      {"no final line end", "12\r\n34", {"ab12", "34cd"}, 2, 3},
      {"one piece", "12", {"ab12cd"}, 1, 5},
  };
  auto lineNumber = [&](const TextLine* line) {
    int n = 1;
    for (const TextLine* p = W().topLine; p != nullptr && p != line; p = p->next) ++n;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetText({"abcd"});
    W().cursorColumn = 3;
    Read(c.bytes, kAsBlock);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_TRUE(W().modified);
    EXPECT_EQ(W().cursorLine, W().topLine);
    EXPECT_EQ(W().cursorColumn, 3);
    EXPECT_EQ(ed().blockBegin, (TextPosition{W().topLine, 3}));
    EXPECT_EQ(lineNumber(ed().blockEnd.line), c.endLine);
    EXPECT_EQ(ed().blockEnd.column, c.endColumn);
    EXPECT_TRUE(BlockDefined(ed()));
  }
}

TEST_F(TextReading, AnIndentedLineGetsNoBlanksFromTheSplit) {
  SetText({"    abcd"});
  W().autoIndent = true;
  W().cursorColumn = 7;
  Read("XY\r\n", kAsBlock);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"    abXY", "cd"}));
  EXPECT_TRUE(W().autoIndent);
}

TEST_F(TextReading, AnEmptyFileReadAsABlockLeavesTheTextAsItWas) {
  SetText({"abcd", "efgh"});
  W().cursorColumn = 3;
  Read("", kAsBlock);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "efgh"}));
  EXPECT_FALSE(W().modified);
  EXPECT_FALSE(BlockDefined(ed()));
}

TEST_F(TextReading, AMissingFileIsReportedAndNothingChanges) {
  SetText({"abcd"});
  FileReadOutcome outcome = ReadFileIntoText(ed(), io, buffer, "C:\\NOFILE.TXT", kAsBlock, [] { return true; });
  EXPECT_FALSE(outcome.read);
  EXPECT_EQ(messages, std::vector<int>{2});
  EXPECT_EQ(Lines(), std::vector<std::string>{"abcd"});
}

// The progress is asked once per block of a file of several, never for a
// file its first block holds: such a read shows no progress.
TEST_F(TextReading, ProgressIsAskedOnlyWhenTheFileIsLongerThanABlock) {
  for (const auto& [lines, asked] : {std::pair{2, false}, std::pair{400, true}}) {
    SCOPED_TRACE(lines);
    std::string bytes;
    for (int i = 0; i < lines; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    vpc.WriteFile("IN.TXT", bytes);
    int polls = 0;
    const FileReadOutcome outcome = ReadFileIntoText(ed(), io, buffer, "C:\\IN.TXT", kWholeFile, [&polls] {
      ++polls;
      return true;
    });
    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(polls > 0, asked);
  }
}

TEST_F(TextReading, AReadFailureStopsTheRead) {
  std::string bytes;
  for (int i = 0; i < 400; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  vpc.faults().FailNth(pc::DosCall::kRead, 2, {});  // the first block (it gives the line end), then the second
  FileReadOutcome outcome = Read(bytes, kAsBlock);
  EXPECT_TRUE(outcome.read);
  EXPECT_FALSE(outcome.complete);
  EXPECT_EQ(messages, std::vector<int>{pc::kDosAccessDenied});
  EXPECT_TRUE(ed().errorFlag);
  EXPECT_GT(Lines().size(), 100u);  // the first block's lines stay
}

EditorSettings SmallMemory() {
  EditorSettings settings;
  settings.memoryBytes = 20000;
  return settings;
}

class ShortOfMemory : public TextReading {
 protected:
  ShortOfMemory() : TextReading(SmallMemory()) {}
};

TEST_F(ShortOfMemory, AWholeReadFailsAndABlockReadKeepsItsLines) {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "a line of the file number " + std::to_string(i) + "\r\n";
  for (const InsertOptions& options : {kWholeFile, kAsBlock}) {
    SCOPED_TRACE(options.asBlock ? "as a block" : "whole file");
    SetText({"abc"});
    messages.clear();
    ed().errorFlag = false;
    FileReadOutcome outcome = Read(bytes, options);
    EXPECT_FALSE(outcome.complete);
    // The message names the setting that raises the budget, once.
    EXPECT_EQ(messages, std::vector<int>{kMessageFileTooLarge});
    EXPECT_EQ(ed().errorFlag, !options.asBlock);
    if (options.asBlock) {
      EXPECT_TRUE(W().modified);
      EXPECT_GT(Lines().size(), 100u);
    }
    EXPECT_EQ(ed().memoryReserve, kNormalMemoryReserve);
    EXPECT_FALSE(ed().exactLineSizes);
  }
}

// Short lines, many groups of them to a block: memory runs out in a later
// group, and the lines before the refused one are the file's first lines.
TEST_F(ShortOfMemory, ABlockReadOfShortLinesKeepsTheLinesBeforeTheRefusedOne) {
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += std::to_string(i % 100) + "\n";
  SetText({""});
  const FileReadOutcome outcome = Read(bytes, kAsBlock);
  EXPECT_FALSE(outcome.complete);
  EXPECT_EQ(messages, std::vector<int>{kMessageFileTooLarge});
  const std::vector<std::string> lines = Lines();
  ASSERT_GT(lines.size(), 200u);
  ASSERT_LT(lines.size(), 3000u);
  // The joined last line and the split line's empty end follow the lines read.
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) ASSERT_EQ(lines[i], std::to_string(i % 100)) << i;
}

TEST_F(ShortOfMemory, ALineThatCannotBeSplitLeavesTheSettingsAsTheyWere) {
  // Memory full to the normal reserve: the split under the read's larger
  // reserve is refused before any line is read.
  SetText({"abc"});
  while (TextLine* line = AllocLine(ed(), 100)) InsertLineAfter(*W().topLine, *line);
  const std::size_t lines = Lines().size();
  messages.clear();
  ed().errorFlag = false;
  vpc.WriteFile("IN.TXT", "xyz\r\n");
  ReadTextFile(editor, "C:\\IN.TXT", true);
  EXPECT_EQ(messages, std::vector<int>{35});
  EXPECT_TRUE(ed().errorFlag);
  EXPECT_EQ(Lines().size(), lines);
  EXPECT_EQ(ed().memoryReserve, kNormalMemoryReserve);
  EXPECT_FALSE(ed().exactLineSizes);
}

// An editor of its own with that much memory, one window holding one line,
// set up as a read sets it up.
struct ReadingEditor {
  explicit ReadingEditor(std::size_t memoryBytes) : ed(Settings(memoryBytes)) {
    ed.reporter = [this](int n) { messages.push_back(n); };
    OpenOnlyWindow(ed, 2, 24, kNoName);
    ed.memoryReserve = kReadMemoryReserve;
    ed.exactLineSizes = true;
  }
  static EditorSettings Settings(std::size_t memoryBytes) {
    EditorSettings settings;
    settings.memoryBytes = memoryBytes;
    return settings;
  }
  std::vector<std::string> Lines() const { return testing::TextOf(ed.currentWindow->topLine); }
  EditorState ed;
  std::vector<int> messages;
};

// The lines of a block are made after one room check for all of them; where
// memory runs out among them, the lines made, the budget's state and the
// message must be those of checking each line as it comes, whether the
// budget has free blocks or not.
TEST(AppendLoadedLines, MemoryRunsOutAtTheSameLineAsWithACheckForEachLine) {
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back(Repeat(static_cast<char>('a' + i % 26), (i * 7) % 31));
  std::vector<LinePiece> pieces;
  for (const std::string& t : texts) pieces.emplace_back(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
  std::size_t piecesCost = 0;
  for (const std::string& t : texts) piecesCost += kLineRecordSize + HeapBudget::RoundToGranule(t.size() + 2);

  constexpr std::size_t kProbeMemory = 20000;
  const std::size_t lowered = (kReadMemoryReserve / HeapBudget::kReserveUnit + 1) * HeapBudget::kReserveUnit;
  for (const bool withFreeBlock : {false, true}) {
    SCOPED_TRACE(withFreeBlock ? "with a free block" : "without free blocks");
    const auto prepare = [&](ReadingEditor& r) {
      if (!withFreeBlock) return;
      // A line of the text made and freed: a free block below the mark.
      TextLine* spare = AllocLine(r.ed, 40);
      TextLine* kept = AllocLine(r.ed, 1);  // keeps the freed one below the mark
      ASSERT_TRUE(spare != nullptr && kept != nullptr);
      InsertLineAfter(*r.ed.currentWindow->topLine, *kept);
      FreeLine(r.ed, spare);
      ASSERT_GT(r.ed.budget.FreeBlockCount(), 0u);
    };
    ReadingEditor probe(kProbeMemory);
    prepare(probe);
    const std::size_t roomAtProbe = probe.ed.budget.Top() - lowered - probe.ed.budget.HighWater();
    int partial = 0;
    for (std::size_t room = 0; room <= piecesCost + 32; room += 4) {
      SCOPED_TRACE("room " + std::to_string(room));
      const std::size_t memory = kProbeMemory - roomAtProbe + room;
      ReadingEditor together(memory);
      ReadingEditor oneByOne(memory);
      prepare(together);
      prepare(oneByOne);
      const std::size_t made = AppendLoadedLines(together.ed, pieces, 1);
      std::size_t madeOneByOne = 0;
      while (madeOneByOne < pieces.size() &&
             AppendLoadedLine(oneByOne.ed, static_cast<int>(pieces[madeOneByOne].size()) + 1, pieces[madeOneByOne])) {
        ++madeOneByOne;
      }
      EXPECT_EQ(made, madeOneByOne);
      EXPECT_EQ(together.Lines(), oneByOne.Lines());
      EXPECT_EQ(together.messages, oneByOne.messages);
      EXPECT_EQ(together.ed.budget.HighWater(), oneByOne.ed.budget.HighWater());
      EXPECT_EQ(together.ed.budget.BytesInUse(), oneByOne.ed.budget.BytesInUse());
      EXPECT_EQ(together.ed.budget.FreeBlockCount(), oneByOne.ed.budget.FreeBlockCount());
      // Both link directions and the budget's accounting of every line.
      together.ed.currentWindow->cursorLine = together.ed.currentWindow->topLine;
      EXPECT_EQ(BrokenStoreInvariant(together.ed), std::nullopt);
      if (made > 0 && made < pieces.size()) ++partial;
    }
    // The budgets cover the edge: memory ran out among the lines many times.
    EXPECT_GT(partial, 10);
  }
}

}  // namespace
}  // namespace editor
