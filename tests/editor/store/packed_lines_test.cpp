// Packed lines: lines read into fresh memory hold their characters right
// after a 10-byte header, and the budget's record and buffer blocks of each
// are derived, not stored. Every test keeps its own record of the blocks the
// budget handed out and checks the derived ones against it, and gives every
// line back at the end: a wrong derivation releases the wrong offsets, which
// leaves the budget's free list behind.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/store/line_memory.h"
#include "editor/store/store_invariants.h"
#include "store_fixture.h"

namespace editor {
namespace {

using testing::StoreTest;
using testing::Text;

// A line as the budget handed out its blocks.
struct Shadow {
  TextLine* line;
  std::string text;
  HeapBlock record;
  HeapBlock buffer;
  bool fresh;  // read while the budget had no free blocks
};

class PackedLinesTest : public StoreTest {
 protected:
  explicit PackedLinesTest(EditorSettings settings = {}) : StoreTest(settings) {}

  void SetUp() override {
    Open({""});
    start_ = ed.budget.HighWater();
  }

  // Reads one line after the text's last, as the file reader does: the room
  // check, then a line holding the characters and one spare blank.
  Shadow Read(const std::string& text) {
    const int size = static_cast<int>(text.size()) + 2;
    EXPECT_TRUE(HeapHasRoom(ed, static_cast<std::size_t>(size) + kLineRecordSize, ed.memoryReserve));
    const bool fresh = ed.budget.FreeBlockCount() == 0;
    const std::size_t at = ed.budget.HighWater();
    const auto* chars = reinterpret_cast<const std::uint8_t*>(text.data());
    TextLine* line = MakeLineHolding(ed, size, {chars, text.size()});
    EXPECT_NE(line, nullptr);
    if (last_ == nullptr) last_ = Line(1);
    InsertLineAfter(*last_, *line);
    last_ = line;
    Shadow s{line, text, RecordBlockOf(ed, *line), BufferBlockOf(ed, *line), fresh};
    if (fresh) {
      // Fresh memory: the record at the high-water mark, the buffer after it.
      EXPECT_EQ(s.record.offset, at);
      EXPECT_EQ(s.buffer.offset, at + kLineRecordSize);
      EXPECT_EQ(s.buffer.size, HeapBudget::RoundToGranule(static_cast<std::size_t>(size)));
    }
    return s;
  }

  std::vector<Shadow> ReadAll(const std::vector<std::string>& texts) {
    std::vector<Shadow> lines;
    for (const std::string& t : texts) lines.push_back(Read(t));
    return lines;
  }

  // Each line still finds the blocks it was given, holds its text, and the
  // store's invariants hold.
  void ExpectIntact(const std::vector<Shadow>& lines) {
    for (const Shadow& s : lines) {
      ASSERT_EQ(Text(*s.line), s.text);
      ASSERT_EQ(RecordBlockOf(ed, *s.line).offset, s.record.offset) << s.text;
      ASSERT_EQ(BufferBlockOf(ed, *s.line).offset, s.buffer.offset) << s.text;
      ASSERT_EQ(BufferBlockOf(ed, *s.line).size, s.buffer.size) << s.text;
    }
    ASSERT_EQ(BrokenStoreInvariant(ed), std::nullopt);
  }

  void Free(Shadow& s) {
    if (s.line == last_) last_ = s.line->prev;
    s.line->prev->next = s.line->next.get();
    if (s.line->next != nullptr) s.line->next->prev = s.line->prev.get();
    FreeLine(ed, s.line);
  }

  // Every line read is given back: the budget is as before the reads, and
  // the packed area is empty again.
  void ExpectAllGivenBack() {
    EXPECT_EQ(ed.budget.HighWater(), start_);
    EXPECT_EQ(ed.budget.FreeBlockCount(), 0u);
    EXPECT_EQ(ed.packed.RunCount(), 0u);
    EXPECT_EQ(ed.packed.BytesUsed(), 0u);
  }

  static std::vector<std::string> Texts(int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
      const int length = static_cast<int>(random() % 40);
      texts.push_back(std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26)));
    }
    return texts;
  }

  std::size_t start_ = 0;
  TextLine* last_ = nullptr;  // the text's last line
};

TEST_F(PackedLinesTest, ShortAndLongLinesFindTheBlocksTheBudgetGaveThem) {
  // Lengths around the five-byte inline minimum, across checkpoints (every
  // 32 lines), and around the largest packed capacity (126: 125 characters
  // and the spare blank); longer lines keep their text out of line.
  std::vector<std::string> texts;
  for (int length : {0, 1, 2, 3, 4, 7, 8, 15, 124, 125, 126, 131})
    for (int i = 0; i < 5; ++i) texts.push_back(std::string(static_cast<std::size_t>(length), 'x'));
  std::vector<Shadow> lines = ReadAll(texts);
  for (const Shadow& s : lines) EXPECT_EQ(ed.packed.Holds(s.line), s.text.size() <= 125) << s.text.size();
  ExpectIntact(lines);
  for (Shadow& s : lines) Free(s);
  ExpectAllGivenBack();
}

TEST_F(PackedLinesTest, FreeingInListOrderOrAtRandomGivesBackExactlyWhatWasTaken) {
  struct Order {
    const char* name;
    std::uint32_t seed;  // 0: list order
  };
  for (Order order : {Order{"list order", 0}, Order{"reverse", 1}, Order{"random", 7}, Order{"random", 99}}) {
    SCOPED_TRACE(order.name);
    std::vector<Shadow> lines = ReadAll(Texts(300, order.seed + 3));
    std::vector<std::size_t> sequence(lines.size());
    for (std::size_t i = 0; i < sequence.size(); ++i) sequence[i] = i;
    if (order.seed == 1) std::reverse(sequence.begin(), sequence.end());
    if (order.seed > 1) std::shuffle(sequence.begin(), sequence.end(), std::mt19937(order.seed));
    for (std::size_t n = 0; n < sequence.size(); ++n) {
      Free(lines[sequence[n]]);
      lines[sequence[n]].line = nullptr;
      if (n % 37 == 0) {
        std::vector<Shadow> live;
        for (const Shadow& s : lines)
          if (s.line != nullptr) live.push_back(s);
        ExpectIntact(live);
      }
    }
    ExpectAllGivenBack();
  }
}

TEST_F(PackedLinesTest, AGrownLineKeepsItsTextAndItsNeighboursTheirBlocks) {
  for (const char* text : {"", "a", "ab", "abc", "DEVICE=C:\\DOS\\HIMEM.SYS"}) {
    SCOPED_TRACE(text);
    std::vector<Shadow> lines = ReadAll({"before", text, "after"});
    Shadow& grown = lines[1];
    ASSERT_TRUE(ed.packed.Holds(grown.line));
    for (int n : {30, 100, 132}) {
      ASSERT_TRUE(GrowLine(ed, *grown.line, n));
      EXPECT_GT(grown.line->capacity(), n);
      EXPECT_EQ(Text(*grown.line), text);
      for (int i = static_cast<int>(std::string(text).size()) + 1; i <= grown.line->capacity(); ++i)
        ASSERT_EQ(grown.line->text[i], kBlank) << i;
      // The record stays; the buffer is a new block outside the packed area.
      EXPECT_EQ(RecordBlockOf(ed, *grown.line).offset, grown.record.offset);
      grown.buffer = BufferBlockOf(ed, *grown.line);
      EXPECT_TRUE(ed.budget.IsHandedOut(grown.buffer));
      ExpectIntact(lines);
    }
    grown.line->text[grown.line->capacity()] = 'z';  // the whole new buffer is the line's
    grown.text = std::string(text) + std::string(static_cast<std::size_t>(grown.line->capacity()) - grown.text.size() - 1, ' ') + "z";
    ExpectIntact(lines);
    for (Shadow& s : lines) Free(s);
    ExpectAllGivenBack();
  }
}

TEST_F(PackedLinesTest, LinesReadWhileTheBudgetHasFreeBlocksAreOrdinary) {
  std::vector<Shadow> first = ReadAll(Texts(40, 5));
  std::vector<Shadow> kept;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (i >= 10 && i < 30 && i % 2 == 0) {
      Free(first[i]);  // free blocks that do not merge
    } else {
      kept.push_back(first[i]);
    }
  }
  ASSERT_GE(ed.budget.FreeBlockCount(), 10u);
  std::vector<Shadow> second = ReadAll(Texts(40, 6));
  int ordinary = 0;
  for (const Shadow& s : second) {
    EXPECT_EQ(ed.packed.Holds(s.line), s.fresh);
    ordinary += s.fresh ? 0 : 1;
  }
  EXPECT_GE(ordinary, 5);
  EXPECT_TRUE(second.back().fresh);  // once the free blocks are used up, reading packs again
  ExpectIntact(kept);
  ExpectIntact(second);
  for (std::vector<Shadow>* group : {&second, &kept})
    for (Shadow& s : *group) Free(s);
  ExpectAllGivenBack();
}

// Which of the pages wholly inside [begin, end) are resident.
std::vector<bool> Residency(const void* begin, const void* end) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
  if (last <= first) return {};
  std::vector<unsigned char> pages((last - first) / page);
  EXPECT_EQ(mincore(reinterpret_cast<void*>(first), last - first, pages.data()), 0);
  std::vector<bool> resident;
  for (unsigned char p : pages) resident.push_back((p & 1) != 0);
  return resident;
}

TEST_F(PackedLinesTest, ARunWhoseLinesAreAllFreedGivesItsPagesBack) {
  // Two runs: a line made by the store between them ends the first.
  std::vector<Shadow> first = ReadAll(Texts(2000, 11));
  TextLine* between = AllocLine(ed, 10);
  ASSERT_NE(between, nullptr);
  InsertLineAfter(*first.back().line, *between);
  std::vector<Shadow> second = ReadAll(Texts(50, 12));
  ASSERT_EQ(ed.packed.RunCount(), 2u);
  const void* begin = first.front().line;
  const void* end = first.back().line;
  const std::vector<bool> before = Residency(begin, end);
  ASSERT_GE(before.size(), 5u);
  EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](bool r) { return r; }));

  for (std::size_t i = 0; i + 1 < first.size(); ++i) Free(first[i]);
  EXPECT_EQ(ed.packed.RunCount(), 2u);  // one line keeps the run
  Free(first.back());
  EXPECT_EQ(ed.packed.RunCount(), 1u);
  const std::vector<bool> after = Residency(begin, end);
  EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](bool r) { return r; }));
  ExpectIntact(second);

  // The second run still derives its blocks; once it goes too, the area
  // starts again from its beginning.
  for (Shadow& s : second) Free(s);
  Line(1)->next = nullptr;
  FreeLine(ed, between);
  last_ = Line(1);
  ExpectAllGivenBack();
  const Shadow again = Read("again");
  EXPECT_EQ(static_cast<const void*>(again.line), begin);
}

TEST_F(PackedLinesTest, ABigReadWhosePagesAreFilledAheadKeepsEveryLine) {
  // Over a megabyte of packed lines: their pages are made resident ahead by
  // a thread of the store's own while the lines are written.
  std::vector<Shadow> lines = ReadAll(Texts(60000, 21));
  ASSERT_GT(ed.packed.BytesUsed(), std::size_t{1024} * 1024);
  ExpectIntact(lines);
  for (std::size_t i = 0; i < lines.size(); i += 2) Free(lines[i]);
  for (std::size_t i = 1; i < lines.size(); i += 2) Free(lines[i]);
  ExpectAllGivenBack();
  // A second read over the given-back area.
  std::vector<Shadow> again = ReadAll(Texts(40000, 22));
  ExpectIntact(again);
  for (Shadow& s : again) Free(s);
  ExpectAllGivenBack();
}

class SmallPackedArea : public PackedLinesTest {
 protected:
  SmallPackedArea() : PackedLinesTest(EditorSettings{.memoryBytes = 64 * 1024}) {}
};

TEST_F(SmallPackedArea, AFullAreaLeavesLinesOrdinaryAndTheReadSucceeds) {
  // Freed lines of a run that keeps one live line hold their place in the
  // area while their blocks go back to the budget: three such reads of
  // 1,000 lines (32 bytes each in the area) fill its 64 KiB.
  const std::vector<std::string> texts(1000, std::string(20, 'q'));
  std::vector<Shadow> kept;
  int ordinary = 0;
  for (int round = 0; round < 3; ++round) {
    std::vector<Shadow> lines = ReadAll(texts);
    for (const Shadow& s : lines) ordinary += ed.packed.Holds(s.line) ? 0 : 1;
    ExpectIntact(lines);
    kept.push_back(lines.front());
    for (std::size_t i = lines.size() - 1; i >= 1; --i) Free(lines[i]);  // from the end: no free blocks
    ASSERT_EQ(ed.budget.FreeBlockCount(), 0u);
    ExpectIntact(kept);
  }
  EXPECT_GT(ordinary, 0);
  EXPECT_GT(ed.packed.BytesUsed(), 60u * 1024);
  for (Shadow& s : kept) Free(s);
  ExpectAllGivenBack();
}

TEST(LargestBudget, IsClampedSoLinksReachAcrossTheRegionAndThePackedArea) {
  EditorState ed(EditorSettings{.memoryBytes = std::size_t{64} * 1024 * 1024 * 1024});
  ASSERT_EQ(ed.budget.Top(), kLargestEditorMemory);
  TextLine* first = AllocLine(ed, 4);  // at the region's start
  ASSERT_NE(first, nullptr);
  // Accounted only: no memory is touched below the region's top.
  const HeapBlock filler = ed.budget.Allocate(ed.budget.Top() - ed.budget.HighWater() - 8192);
  ASSERT_TRUE(filler.IsValid());
  TextLine* top = AllocLine(ed, 4);  // just below the region's top
  ASSERT_NE(top, nullptr);
  const std::uint8_t text[] = {'f', 'a', 'r'};
  TextLine* packed = MakeLineHolding(ed, 5, text);  // in the packed area after the region
  ASSERT_NE(packed, nullptr);
  ASSERT_TRUE(ed.packed.Holds(packed));
  InsertLineAfter(*first, *packed);
  InsertLineAfter(*first, *top);
  EXPECT_EQ(first->next.get(), top);
  EXPECT_EQ(top->next.get(), packed);
  EXPECT_EQ(packed->prev.get(), top);
  EXPECT_EQ(top->prev.get(), first);
  EXPECT_EQ(packed->text[2], 'a');
  EXPECT_EQ(RecordBlockOf(ed, *packed).offset + kLineRecordSize, BufferBlockOf(ed, *packed).offset);
  for (TextLine* line : {packed, top, first}) FreeLine(ed, line);
  ed.budget.Release(filler);
  EXPECT_EQ(ed.budget.HighWater(), 0u);
}

}  // namespace
}  // namespace editor
