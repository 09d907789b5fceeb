// Lines of a file made many at a time must be the lines made one at a time:
// each test makes the same lines in two stores, one with MakeReadLines and
// one line by line with a room check and MakeLineHolding each, and compares
// every line's text, blocks and place, the budget, the packed area and the
// store's invariants; then frees every line and expects the budget empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/store/line_memory.h"
#include "editor/store/read_lines.h"
#include "editor/store/store_invariants.h"
#include "editor/store/window_list.h"
#include "store_fixture.h"

namespace editor {
namespace {

using testing::Text;

constexpr int kSpare = 1;  // the reader's one spare blank

// A store with one window on one blank line, reading as the file reader
// does (exact sizes, the reader's memory reserve).
struct ReadStore {
  explicit ReadStore(EditorSettings settings) : ed(settings) {
    EditWindow* w = OpenOnlyWindow(ed, 2, 24, kNoName);
    first = last = FirstLineOf(*w);
    start = ed.budget.HighWater();
    ed.exactLineSizes = true;
    ed.memoryReserve = 4264;
  }

  // Frees the lines after `keep`, from the text's end (so the budget gets no
  // free blocks), as undoing a read does.
  void FreeAfter(TextLine* keep) {
    while (last != keep) {
      TextLine* gone = last;
      last = gone->prev;
      last->next = nullptr;
      FreeLine(ed, gone);
    }
  }

  // The reader's own path for one line: its room check, then the line.
  bool ReadOne(const std::string& text) {
    const auto* chars = reinterpret_cast<const std::uint8_t*>(text.data());
    const int size = RoundLineSize(ed, static_cast<int>(text.size()) + kSpare);
    if (!HeapHasRoom(ed, static_cast<std::size_t>(size) + kLineRecordSize, ed.memoryReserve)) return false;
    TextLine* line = MakeLineHolding(ed, size, {chars, text.size()});
    if (line == nullptr) return false;
    InsertLineAfter(*last, *line);
    last = line;
    return true;
  }

  // The texts lie one after another with CR LF after each, as in a file's
  // block, which may be read to its end: the lines' characters are copied
  // in whole 16-byte moves, over the line ends and the next lines, except
  // near the block's end.
  // (The block is allocated to its exact size, so that a read past its end
  // is caught by the address sanitizer.)
  std::size_t ReadGroup(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts) joined += t + "\r\n";
    const auto block = std::make_unique<std::uint8_t[]>(joined.size());
    std::copy(joined.begin(), joined.end(), block.get());
    std::vector<ReadCharacters> pieces;
    std::size_t at = 0;
    for (const std::string& t : texts) {
      pieces.emplace_back(block.get() + at, t.size());
      at += t.size() + 2;
    }
    return MakeReadLines(ed, pieces, kSpare, last, block.get() + joined.size());
  }

  EditorState ed;
  TextLine* first;
  TextLine* last;
  std::size_t start;  // the budget's high-water mark before any read
};

const TextLine* LineAtEnd(const ReadStore& s) {
  const TextLine* p = s.first;
  while (p->next != nullptr) p = p->next;
  return p;
}

// Both stores hold the same lines in the same blocks and places.
void ExpectSame(ReadStore& grouped, ReadStore& single) {
  const TextLine* a = grouped.first;
  const TextLine* b = single.first;
  for (int n = 1; a != nullptr || b != nullptr; ++n) {
    ASSERT_TRUE(a != nullptr && b != nullptr) << "line " << n;
    ASSERT_EQ(Text(*a), Text(*b)) << "line " << n;
    ASSERT_EQ(a->capacity(), b->capacity()) << "line " << n;
    ASSERT_EQ(grouped.ed.packed.Holds(a), single.ed.packed.Holds(b)) << "line " << n;
    ASSERT_EQ(RecordBlockOf(grouped.ed, *a).offset, RecordBlockOf(single.ed, *b).offset) << "line " << n;
    ASSERT_EQ(BufferBlockOf(grouped.ed, *a).offset, BufferBlockOf(single.ed, *b).offset) << "line " << n;
    ASSERT_EQ(a->text.get()[a->capacity()], kBlank) << "line " << n;
    a = a->next;
    b = b->next;
  }
  EXPECT_EQ(grouped.last, LineAtEnd(grouped));
  EXPECT_EQ(grouped.ed.budget.HighWater(), single.ed.budget.HighWater());
  EXPECT_EQ(grouped.ed.budget.BytesInUse(), single.ed.budget.BytesInUse());
  EXPECT_EQ(grouped.ed.budget.FreeBlockCount(), single.ed.budget.FreeBlockCount());
  EXPECT_EQ(grouped.ed.packed.BytesUsed(), single.ed.packed.BytesUsed());
  EXPECT_EQ(grouped.ed.packed.RunCount(), single.ed.packed.RunCount());
  EXPECT_EQ(grouped.ed.changes.lineListGeneration, single.ed.changes.lineListGeneration);
  EXPECT_EQ(BrokenStoreInvariant(grouped.ed), std::nullopt);
  EXPECT_EQ(BrokenStoreInvariant(single.ed), std::nullopt);
}

std::vector<std::string> Texts(int count, int longest, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<std::size_t>(random() % static_cast<std::uint32_t>(longest + 1));
    texts.emplace_back(length, static_cast<char>('a' + i % 26));
  }
  return texts;
}

struct GroupCase {
  const char* name;
  std::size_t memoryBytes;
  std::vector<std::vector<std::string>> groups;  // read one after another
  // After each group all its lines but the first are freed again: their
  // places in the packed area stay taken while the first lives.
  bool keepFirstOfEach = false;
};

class ReadLinesTable : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ReadLinesTable, GroupsMakeTheLinesOneAtATimeWouldMake) {
  const GroupCase& c = GetParam();
  ReadStore grouped(EditorSettings{.memoryBytes = c.memoryBytes});
  ReadStore single(EditorSettings{.memoryBytes = c.memoryBytes});
  for (std::size_t g = 0; g < c.groups.size(); ++g) {
    const auto& group = c.groups[g];
    TextLine* const groupedBefore = grouped.last;
    TextLine* const singleBefore = single.last;
    ASSERT_EQ(grouped.ReadGroup(group), group.size());
    for (const std::string& t : group) ASSERT_TRUE(single.ReadOne(t));
    if (c.keepFirstOfEach) {
      grouped.FreeAfter(groupedBefore->next);
      single.FreeAfter(singleBefore->next);
    }
    // Each line's blocks are found by walking from a checkpoint: compared
    // after the first group and at the end.
    if (g == 0 || g + 1 == c.groups.size()) ExpectSame(grouped, single);
  }
  if (c.keepFirstOfEach) {
    EXPECT_GT(grouped.ed.packed.BytesUsed() + 2048, c.memoryBytes) << "the packed area should have run full";
  }
  // Every line read goes back, in the text's order: a run that counted its
  // lines wrong gives its pages back too early or never.
  for (ReadStore* s : {&grouped, &single}) {
    const std::size_t lines = [&] {
      std::size_t n = 0;
      for (const TextLine* p = s->first->next; p != nullptr; p = p->next) ++n;
      return n;
    }();
    std::size_t freed = 0;
    while (s->first->next != nullptr) {
      TextLine* gone = s->first->next;
      s->first->next = gone->next.get();
      if (gone->next != nullptr) gone->next->prev = s->first;
      FreeLine(s->ed, gone);
      ++freed;
    }
    s->last = s->first;
    EXPECT_EQ(freed, lines);
    EXPECT_EQ(s->ed.budget.HighWater(), s->start);
    EXPECT_EQ(s->ed.budget.FreeBlockCount(), 0u);
    EXPECT_EQ(s->ed.packed.RunCount(), 0u);
    EXPECT_EQ(s->ed.packed.BytesUsed(), 0u);
    EXPECT_EQ(BrokenStoreInvariant(s->ed), std::nullopt);
  }
}

std::vector<std::string> WithLongLines() {
  // Lines too long to pack (capacity above 126) in the middle of a step,
  // next to lines of the longest packed capacity and empty ones.
  std::vector<std::string> texts = Texts(100, 30, 7);
  for (std::size_t at : {5u, 6u, 40u, 99u}) texts[at] = std::string(131, 'L');
  texts[7] = std::string(125, 'P');
  texts[8] = "";
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLinesTable,
    ::testing::Values(
        // Several steps of 128 and checkpoints every 32 falling inside them,
        // the first group starting a run and the later ones continuing it.
        GroupCase{"ShortLinesAcrossStepsAndCheckpoints", 256 * 1024, {Texts(1, 10, 1), Texts(300, 40, 2), Texts(45, 8, 3)}},
        GroupCase{"LinesTooLongToPackBreakTheRun", 256 * 1024, {WithLongLines(), Texts(70, 20, 4)}},
        // Over a megabyte: the pages ahead come in steps, so lines wait for
        // them in the middle of a group.
        GroupCase{"ABigReadAsksForPagesInTheMiddleOfGroups", 8 * 1024 * 1024,
                  std::vector<std::vector<std::string>>(600, Texts(128, 40, 5))},
        // The packed area (as large as the budget) runs full in the middle
        // of a group: the rest are ordinary lines.
        GroupCase{"AFullPackedAreaLeavesTheRestOrdinary", 64 * 1024,
                  std::vector<std::vector<std::string>>(40, Texts(128, 20, 6)), true}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(ReadLines, AFollowingLineLeavesItsSlackBeforeThePagesAskedForEnd) {
  // The writer of a followed line may write kFollowSlack bytes past it: they
  // must lie in the area and on pages asked for, up to the area's very end.
  ReadStore s(EditorSettings{.memoryBytes = 64 * 1024});
  std::size_t record = s.ed.budget.HighWater();
  ASSERT_NE(s.ed.packed.Place(record, 21), nullptr);  // a run's first line
  record += PackedLines::AccountedSize(20);
  int followed = 0;
  while (s.ed.packed.BytesUsed() + PackedLines::RealSize(20) <= 64 * 1024) {
    PackedLines::Following f;
    if (s.ed.packed.BeginFollowing(record, f)) {
      while (s.ed.packed.Follow(f, 20) != nullptr) {
        ASSERT_LE(f.at + PackedLines::kFollowSlack, f.asked);
        record += PackedLines::AccountedSize(20);
        ++followed;
      }
      s.ed.packed.EndFollowing(f, record);
    }
    if (s.ed.packed.Place(record, 21) == nullptr) break;  // checkpoints and pages
    record += PackedLines::AccountedSize(20);
  }
  EXPECT_GT(followed, 1000);
  EXPECT_GT(s.ed.packed.BytesUsed() + 2 * PackedLines::kFollowSlack, std::size_t{64} * 1024);
}

TEST(ReadLines, NothingIsMadeWhileTheBudgetHasFreeBlocks) {
  ReadStore s(EditorSettings{.memoryBytes = 256 * 1024});
  ASSERT_TRUE(s.ReadOne("one"));
  ASSERT_TRUE(s.ReadOne("two"));
  TextLine* one = s.first->next;
  s.first->next = one->next.get();
  one->next->prev = s.first;
  FreeLine(s.ed, one);
  ASSERT_GT(s.ed.budget.FreeBlockCount(), 0u);
  const std::size_t highWater = s.ed.budget.HighWater();
  const std::uint32_t generation = s.ed.changes.lineListGeneration;
  TextLine* const last = s.last;
  EXPECT_EQ(s.ReadGroup({"a", "b"}), 0u);
  EXPECT_EQ(s.last, last);
  EXPECT_EQ(s.ed.budget.HighWater(), highWater);
  EXPECT_EQ(s.ed.changes.lineListGeneration, generation);
  EXPECT_EQ(BrokenStoreInvariant(s.ed), std::nullopt);
}

TEST(ReadLines, MemoryRunningOutStopsAtAStepTheLinesBeforeItKept) {
  // Room for two steps of 24-byte lines and ten lines more: the third
  // step's room check fails as a whole and is left to the line-by-line one.
  const std::vector<std::string> texts(3 * kReadLinesPerStep, std::string(6, 'm'));
  const std::size_t perLine = kLineRecordSize + 8;
  const std::size_t start = ReadStore(EditorSettings{.memoryBytes = 256 * 1024}).ed.budget.HighWater();
  const std::size_t reserve = (4264 / 16 + 1) * 16;
  ReadStore s(EditorSettings{.memoryBytes = start + reserve + (2 * kReadLinesPerStep + 10) * perLine + 16});
  ASSERT_EQ(s.ed.budget.HighWater(), start);
  const std::size_t made = s.ReadGroup(texts);
  EXPECT_EQ(made, 2 * kReadLinesPerStep);
  std::size_t lines = 0;
  for (const TextLine* p = s.first->next; p != nullptr; p = p->next) {
    ASSERT_EQ(Text(*p), texts[0]);
    ++lines;
  }
  EXPECT_EQ(lines, made);
  EXPECT_EQ(s.last, LineAtEnd(s));
  EXPECT_EQ(s.ed.budget.HighWater(), start + made * perLine);
  EXPECT_TRUE(s.ReadOne(texts[0]));  // a line still fits on its own
  EXPECT_EQ(BrokenStoreInvariant(s.ed), std::nullopt);
}

}  // namespace
}  // namespace editor
