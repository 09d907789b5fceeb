// Lines: sizes, allocation and growth with their refusals, measuring, and
// the split, join and gap primitives with the markers they carry.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "editor/store/block_markers.h"
#include "editor/store/line_edit.h"
#include "editor/store/line_memory.h"
#include "editor/store/message_numbers.h"
#include "store_fixture.h"

namespace editor {
namespace {

using testing::Put;
using testing::StoreTest;
using testing::Text;

// Checks the line operations from the bottom up: rounding of byte sizes and measuring first, then
// AllocLine and GrowLine, then the splitting, appending and gap operations that carry markers and
// block ends along with the text. A line has one byte more than its capacity, because text starts
// at position 1 and position 0 is spare. Requests are limited to 132 although a rounded line of
// that size holds 135, and several tests work in that gap. Refusal tests compare pictures from
// before and after the call, so a half-finished change to text, flags, markers or memory shows up.
TEST(RoundLineSize, RoundsAboveTheRequestOrExactly) {
  EditorState ed;
  // The result is the next multiple of 8 strictly above the request, so 7 gives 8 but 8 gives 16.
  // A negative request counts as 0, and a huge one stops at 32768.
  const int rounded[][2] = {{0, 8}, {7, 8}, {8, 16}, {131, 136}, {132, 136}, {-3, 8}, {INT_MAX, 32768}};
  for (auto [n, size] : rounded) EXPECT_EQ(RoundLineSize(ed, n), size) << n;
  ed.exactLineSizes = true;
  // Exact sizes are the request plus the spare byte, so 132 gives 133. The treatment of negative
  // and huge requests stays the same.
  const int exact[][2] = {{0, 1}, {132, 133}, {-3, 1}, {INT_MAX, 32768}};
  for (auto [n, size] : exact) EXPECT_EQ(RoundLineSize(ed, n), size) << n;
}

TEST(LineMeasure, LengthAndFirstNonBlank) {
  EditorState ed;
  TextLine* line = AllocLine(ed, 10);  // capacity 15
  ASSERT_NE(line, nullptr);
  // The length is the position of the last non-blank, so a fresh line, which is all blanks, has
  // length 0.
  EXPECT_EQ(LineLength(*line), 0);
  EXPECT_EQ(FirstNonBlank(*line), 0);
  std::memcpy(line->text.get() + 1, "   abc", 6);
  EXPECT_EQ(LineLength(*line), 6);
  EXPECT_EQ(FirstNonBlank(*line), 4);
  line->text[0] = 'x';  // the spare byte is never part of the line
  line->text[line->capacity()] = 'z';
  EXPECT_EQ(LineLength(*line), line->capacity());
  // Blanks out abc but leaves the z at the capacity position, which the length counts and
  // FirstNonBlank does not.
  std::memset(line->text.get() + 1, ' ', 6);
  EXPECT_EQ(FirstNonBlank(*line), 0);  // a lone non-blank at capacity counts as blank
  // The line belongs to no window, so the test frees it itself. The zero that follows shows that
  // both the text and its record were given back.
  FreeLine(ed, line);
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
}

class LineAllocation : public StoreTest {};

TEST_F(LineAllocation, AllocLineLimitsAndBlanks) {
  TextLine* line = AllocLine(ed, 132);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->capacity(), 135);
  EXPECT_EQ(line->flags, 0);
  for (int i = 0; i <= line->capacity(); ++i) EXPECT_EQ(line->text[i], kBlank);
  // The budget is charged for the 136 text bytes and for a fixed-size record per line.
  EXPECT_EQ(ed.budget.BytesInUse(), 136 + kLineRecordSize);
  // The limit applies to the request and not to the rounded size: 133 would also fit into 136
  // bytes, yet it is refused.
  EXPECT_EQ(AllocLine(ed, 133), nullptr);
  EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong});
  EXPECT_TRUE(ed.errorFlag);
  FreeLine(ed, line);
}

TEST_F(LineAllocation, GrowLineKeepsTextAndRefusesOnlyBeyondTheLimit) {
  TextLine* line = AllocLine(ed, 1);
  Put(ed, *line, "hello");
  EXPECT_EQ(line->capacity(), 7);
  ASSERT_TRUE(GrowLine(ed, *line, 20));
  EXPECT_EQ(line->capacity(), 23);
  EXPECT_EQ(Text(*line), "hello");
  // Positions gained by growing have to be blanks, since any other byte there would count towards
  // the length.
  for (int i = 6; i <= 23; ++i) EXPECT_EQ(line->text[i], kBlank);
  ASSERT_TRUE(GrowLine(ed, *line, 132));
  EXPECT_EQ(line->capacity(), 135);
  const std::size_t used = ed.budget.BytesInUse();
  EXPECT_TRUE(GrowLine(ed, *line, 134));  // fits already: no allocation, no limit
  EXPECT_EQ(ed.budget.BytesInUse(), used);
  // A request equal to the capacity does not count as fitting, unlike 134 just above. It is
  // treated as growth and so meets the limit of 132.
  EXPECT_FALSE(GrowLine(ed, *line, 135));
  EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong});
  EXPECT_EQ(line->capacity(), 135);
  FreeLine(ed, line);
}

TEST_F(LineAllocation, ExactSizesGiveCapacityN) {
  TextLine* line = AllocLine(ed, 3);
  Put(ed, *line, "abc");
  // Switched on only after the line was allocated with a rounded size, so growth has to go from
  // one kind of size to the other. Request 40 then gives capacity 40 instead of 47.
  ed.exactLineSizes = true;
  ASSERT_TRUE(GrowLine(ed, *line, 40));
  EXPECT_EQ(line->capacity(), 40);
  EXPECT_EQ(Text(*line), "abc");
  FreeLine(ed, line);
}

// A budget just large enough for a few lines under a zero reserve, so every
// refusal for memory can be reached.
class TightMemory : public StoreTest {
 protected:
  // The default reserve is larger than these 512 bytes, so with it in place Open could not get its
  // first line.
  TightMemory() : StoreTest(EditorSettings{.memoryBytes = 512}) { ed.memoryReserve = 0; }
};

TEST_F(TightMemory, RefusalsForMemoryChangeNothing) {
  EditWindow& w = Open({"abcdef", "xy"});
  ed.markers[0] = {Line(1), 3};
  SetLineFlag(*Line(1), LineHasMarker);
  ed.blockBegin = {Line(1), 2};
  ed.blockEnd = {Line(2), 2};
  ed.blockHidden = false;
  // Use up the region with one large block left free for nothing.
  std::vector<HeapBlock> filler;
  while (ed.budget.HasRoom(8, 0)) filler.push_back(ed.budget.Allocate(8));
  const testing::Picture before = Now();

  EXPECT_EQ(AllocLine(ed, 1), nullptr);
  // The lengths asked for here stay below 132, for example 6 + 30 for the blanks and 40 + 2 for
  // the append, so memory is the only ground for refusal.
  EXPECT_FALSE(GrowLine(ed, *Line(1), 60));
  EXPECT_EQ(SplitLineAt(ed, {Line(1), 3}), nullptr);
  EXPECT_FALSE(AppendNextLine(ed, *Line(1), 40));
  EXPECT_FALSE(InsertBlanks(ed, *Line(1), 2, 30));
  EXPECT_EQ(messages, std::vector<int>(5, kMessageInsufficientMemory));
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(w.topLine, Line(1));
  for (HeapBlock b : filler) ed.budget.Release(b);
}

TEST_F(LineAllocation, RefusalsForLengthChangeNothing) {
  Open({"abcdef", std::string(100, 'y')});
  ed.markers[1] = {Line(2), 5};
  SetLineFlag(*Line(2), LineHasMarker);
  ed.blockBegin = {Line(1), 2};
  ed.blockEnd = {Line(1), 5};
  const testing::Picture before = Now();
  EXPECT_FALSE(AppendNextLine(ed, *Line(1), 40));  // 40 + 100 > 132
  // 100 characters and 40 blanks make 140, above the limit of 132. The marker at column 5 lies
  // behind the gap and would have moved if the work had started before the check.
  EXPECT_FALSE(InsertBlanks(ed, *Line(2), 3, 40));
  EXPECT_EQ(messages, std::vector<int>(2, kMessageLineTooLong));
  EXPECT_EQ(Now(), before);
}

TEST_F(LineAllocation, ArgumentsFarOutOfRangeAreRefusedWithoutTouchingTheLine) {
  Open({"abcdef", "gh"});
  ed.markers[0] = {Line(1), 4};
  SetLineFlag(*Line(1), LineHasMarker);
  ed.blockBegin = {Line(1), 2};
  ed.blockEnd = {Line(1), 5};
  const testing::Picture before = Now();
  // Sums such as 6 + INT_MAX overflow an int, which is undefined in C++, so ranges have to be
  // tested without relying on them. A column slightly past the end is accepted by InsertBlanks as
  // a change of nothing, but INT_MAX is refused even for one blank.
  const std::function<bool()> calls[] = {
      [&] { return InsertBlanks(ed, *Line(1), 1, INT_MAX); },
      [&] { return InsertBlanks(ed, *Line(1), INT_MAX, 1); },
      [&] { return InsertBlanks(ed, *Line(1), INT_MAX, INT_MAX); },
      [&] { return AppendNextLine(ed, *Line(1), INT_MAX); },
      [&] { return GrowLine(ed, *Line(1), INT_MAX); },
  };
  for (const auto& call : calls) EXPECT_FALSE(call());
  EXPECT_EQ(messages, std::vector<int>(std::size(calls), kMessageLineTooLong));
  EXPECT_EQ(Now(), before);
}

class SplitAndAppend : public StoreTest {};

TEST_F(SplitAndAppend, SplitLineAtBeyondTheEndAndAtColumnOne) {
  Open({"hello world"});
  // Column 20 is past the 11 characters, so the tail is empty and the new line gets the smallest
  // capacity: 8 bytes less the spare one.
  TextLine* added = SplitLineAt(ed, {Line(1), 20});
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->capacity(), 7);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"hello world", ""}));
  // At column 1 the old record stays in place as the empty line, and the text moves to the new
  // record after it.
  added = SplitLineAt(ed, {Line(1), 1});
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "hello world", ""}));
  EXPECT_EQ(added->prev, Line(1));
  EXPECT_EQ(added->next->prev, added);
  // The head is cut after the blank at column 6, but trailing blanks do not count as text, so it
  // reads back as hello.
  SplitLineAt(ed, {Line(2), 7});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "hello", "world", ""}));
}

TEST_F(SplitAndAppend, SplitsALineLongerThanTheRequestLimit) {
  Open({""});
  TextLine* line = Line(1);
  ASSERT_TRUE(GrowLine(ed, *line, 132));
  std::memset(line->text.get() + 1, 'q', 134);  // 134 characters in capacity 135
  // A new request for 134 would be refused, but this text already exists, so a split has to be
  // able to move it whole.
  TextLine* added = SplitLineAt(ed, {line, 1});
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Text(*added), std::string(134, 'q'));
  EXPECT_EQ(LineLength(*line), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SplitAndAppend, SplitCarriesShownMarkersOnly) {
  Open({"abcdefgh"});
  ed.markers[0] = {Line(1), 2};
  ed.markers[1] = {Line(1), 5};
  ed.markers[2] = {Line(1), 7};
  SetLineFlag(*Line(1), LineHasMarker);
  // Markers at or behind column 5 move with their characters and lose 4 columns: 5 becomes 1 and 7
  // becomes 3. Marker 0 stays in front of the split, so the old line keeps its flag as well.
  TextLine* added = SplitLineAt(ed, {Line(1), 5});
  EXPECT_EQ(ed.markers[0], (TextPosition{Line(1), 2}));
  EXPECT_EQ(ed.markers[1], (TextPosition{added, 1}));
  EXPECT_EQ(ed.markers[2], (TextPosition{added, 3}));
  EXPECT_TRUE(TestLineFlag(*added, LineHasMarker));
  EXPECT_TRUE(TestLineFlag(*Line(1), LineHasMarker));
  // All markers leave: the old line loses its flag.
  TextLine* second = SplitLineAt(ed, {added, 1});
  EXPECT_EQ(ed.markers[1].line, second);
  EXPECT_FALSE(TestLineFlag(*added, LineHasMarker));
  // Hidden markers (no flag) do not follow a split.
  ToggleMarkersHidden(ed);
  // The text moves to a new line while the marker stays on the old one, which is now empty.
  SplitLineAt(ed, {Line(1), 1});
  EXPECT_EQ(ed.markers[0], (TextPosition{Line(1), 2}));
}

TEST_F(SplitAndAppend, AppendNextLinePlacesAfterTheColumnAndMovesMarkers) {
  Open({"abc", "de", "tail"});
  ed.markers[3] = {Line(2), 2};
  TextLine* removed = Line(2);
  // The tail goes behind column 5, so abc is followed by 2 blanks and de takes columns 6 and 7.
  // The marker on the e therefore goes from 2 to 7.
  ASSERT_TRUE(AppendNextLine(ed, *Line(1), 5));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc  de", "tail"}));
  EXPECT_EQ(Line(2)->prev, Line(1));
  EXPECT_EQ(ed.markers[3], (TextPosition{Line(1), 7}));
  EXPECT_TRUE(TestLineFlag(*Line(1), LineHasMarker));
  // The old pointer is only compared and never followed, since its line has left the text.
  EXPECT_NE(Line(2), removed);
  // The last line has nothing to append.
  EXPECT_TRUE(AppendNextLine(ed, *Line(2), 4));
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(SplitAndAppend, InsertBlanksMovesTextBlockAndMarkers) {
  struct Case {
    int column, count;
    const char* result;
    // A marker on the insertion column moves with its character, but a block begin there stays, so
    // the new blanks become part of the block. Inserting 3 at column 4 gives 7 for the marker and
    // 4 for the begin.
    Column markerAfter, beginAfter;
  };
  // Marker at 4 and block begin at 4 on "abcdef".
  const Case cases[] = {
      {1, 2, "  abcdef", 6, 6},  {4, 3, "abc   def", 7, 4},  // at the begin: the begin stays
      {5, 1, "abcd ef", 4, 4},   {10, 2, "abcdef", 4, 4},     // beyond the end: only blanks
  };
  for (const Case& c : cases) {
    Open({"abcdef"});
    ed.markers[0] = {Line(1), 4};
    SetLineFlag(*Line(1), LineHasMarker);
    ed.blockBegin = {Line(1), 4};
    ed.blockEnd = {Line(1), 6};
    ASSERT_TRUE(InsertBlanks(ed, *Line(1), c.column, c.count));
    EXPECT_EQ(Text(*Line(1)), c.result) << c.column;
    EXPECT_EQ(ed.markers[0].column, c.markerAfter) << c.column;
    EXPECT_EQ(ed.blockBegin.column, c.beginAfter) << c.column;
    // The capacity has to stay strictly above the length, so the last position remains blank after
    // the gap is made.
    EXPECT_GT(Line(1)->capacity(), LineLength(*Line(1)));
    RemoveWindow(ed, 1);
  }
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
}

}  // namespace
}  // namespace editor
