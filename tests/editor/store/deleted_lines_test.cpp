#include "editor/store/deleted_lines.h"

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace editor {
namespace {

using testing::Put;
using testing::Text;

TextLine* NewLine(EditorState& ed, const std::string& s) {
  TextLine* line = AllocLine(ed, 1);
  Put(ed, *line, s);
  return line;
}

// Walks the store both ways and checks that the links agree with the count.
void ExpectConsistent(const EditorState& ed) {
  int count = 0;
  const TextLine* last = nullptr;
  for (const TextLine* p = ed.deletedNewest; p != nullptr; p = p->next, ++count) {
    EXPECT_EQ(p->prev, last);
    last = p;
  }
  EXPECT_EQ(last, ed.deletedOldest);
  EXPECT_EQ(count, ed.deletedCount);
}

TEST(DeletedLines, LimitTenKeepsTheNewestTen) {
  EditorState ed;
  const std::size_t oneLine = 8 + kLineRecordSize;
  for (int i = 1; i <= 11; ++i) {
    KeepDeletedLine(ed, NewLine(ed, "line" + std::to_string(i)));
    ExpectConsistent(ed);
  }
  EXPECT_EQ(ed.deletedCount, 10);
  EXPECT_EQ(Text(*ed.deletedNewest), "line11");
  EXPECT_EQ(Text(*ed.deletedOldest), "line2");  // the first one stored was freed
  EXPECT_EQ(ed.budget.BytesInUse(), 10 * oneLine);
  for (int i = 11; i >= 2; --i) {
    TextLine* back = TakeNewestDeletedLine(ed);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Text(*back), "line" + std::to_string(i));
    ExpectConsistent(ed);
    FreeLine(ed, back);
  }
  EXPECT_EQ(ed.deletedOldest, nullptr);
  EXPECT_EQ(TakeNewestDeletedLine(ed), nullptr);
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
}

TEST(DeletedLines, LimitZeroFreesAtOnce) {
  EditorState ed(EditorSettings{.deletedLimit = 0});
  TextLine* line = NewLine(ed, "gone");
  ed.markers[2] = {line, 1};
  ed.previousPosition = {line, 3};
  KeepDeletedLine(ed, line);
  EXPECT_EQ(ed.deletedCount, 0);
  EXPECT_EQ(ed.deletedNewest, nullptr);
  EXPECT_EQ(ed.budget.BytesInUse(), 0u);
  EXPECT_EQ(ed.markers[2].line, nullptr);
  EXPECT_EQ(ed.previousPosition.line, nullptr);
  EXPECT_EQ(TakeNewestDeletedLine(ed), nullptr);
}

TEST(DeletedLines, StoredLineLosesMarkersEvenWhileHiddenAndFreedOldestLosesPositions) {
  EditorState ed(EditorSettings{.deletedLimit = 1});
  ed.markersHidden = true;  // no LineHasMarker flag on the line
  TextLine* first = NewLine(ed, "one");
  ed.markers[2] = {first, 2};
  KeepDeletedLine(ed, first);
  EXPECT_EQ(ed.markers[2].line, nullptr);
  // Positions that later Parts remember on a stored line are cleared when it
  // finally leaves the store.
  ed.previousPosition = {first, 1};
  ed.snapshotBlockBegin = {first, 1};
  ed.blockBegin = {first, 1};
  ed.blockEnd = {first, 3};
  ed.blockHidden = false;
  KeepDeletedLine(ed, NewLine(ed, "two"));
  EXPECT_EQ(ed.deletedCount, 1);
  EXPECT_EQ(ed.previousPosition.line, nullptr);
  EXPECT_EQ(ed.snapshotBlockBegin.line, nullptr);
  EXPECT_EQ(ed.blockBegin.line, nullptr);
  EXPECT_EQ(ed.blockEnd.line, nullptr);
  EXPECT_TRUE(ed.blockHidden);
}

TEST(DeletedLines, StoreOutlivesNothingWhenTheEditorEnds) {
  // The editor's end frees what the store holds (checked by the sanitizer).
  EditorState ed;
  for (int i = 0; i < 5; ++i) KeepDeletedLine(ed, NewLine(ed, "x"));
  EXPECT_EQ(ed.deletedCount, 5);
}

}  // namespace
}  // namespace editor
