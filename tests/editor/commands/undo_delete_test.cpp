// Undo delete: ten lines back in reverse order of deletion, the empty last
// line never stored, and the text of one blank line filled in place, with
// nothing lost when it cannot be grown.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "editor/commands/deletes.h"
#include "editor/commands/line_undo.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/line_memory.h"

namespace editor {
namespace {

using testing::BlockTest;
using testing::Numbered;
using testing::Text;
using Strings = std::vector<std::string>;

class UndoDeleteTest : public BlockTest {};

TEST_F(UndoDeleteTest, ElevenDeletesGiveTenLinesBackInReverseOrder) {
  Open(Numbered(12));
  Cursor(1, 3);
  for (int i = 0; i < 11; ++i) DeleteLine(ed);
  EXPECT_EQ(Lines(), Strings{"line 12"});
  W().modified = false;
  Cursor(1, 3);
  for (int i = 0; i < 10; ++i) {
    UndoDelete(ed);
    EXPECT_EQ(Text(*W().cursorLine), "line " + std::to_string(11 - i));
    EXPECT_EQ(W().cursorColumn, 3);
  }
  EXPECT_TRUE(W().modified);
  Strings expected = Numbered(12);
  expected.erase(expected.begin());
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(W().topLine, Line(1));
  EXPECT_EQ(W().cursorRow, 1);
  UndoDelete(ed);  // the first line deleted was let go
  EXPECT_EQ(Lines(), expected);
}

TEST_F(UndoDeleteTest, TheEmptyLastLineIsNotStored) {
  Open({"keep", "gone", ""});
  Cursor(2, 1);
  DeleteLine(ed);
  Cursor(2, 1);
  DeleteLine(ed);  // the empty last line
  EXPECT_EQ(ed.deletedCount, 1);
  UndoDelete(ed);
  EXPECT_EQ(Lines(), (Strings{"keep", "gone", ""}));
}

TEST_F(UndoDeleteTest, OnOneBlankLineTheLineIsFilledInPlace) {
  Open({""});
  TextLine* only = Line(1);
  TextLine* stored = AllocLine(ed, 1);
  testing::Put(ed, *stored, "hello");
  KeepDeletedLine(ed, stored);
  UndoDelete(ed);
  EXPECT_EQ(Lines(), Strings{"hello"});
  EXPECT_EQ(Line(1), only);
  EXPECT_EQ(ed.deletedCount, 0);
}

// A line read from a file keeps one trailing blank: 131 characters in a
// buffer of 132 positions. Growing to its capacity plus one would pass the
// line limit; its length plus one does not.
TEST_F(UndoDeleteTest, AReadLineOfTheLongestLengthComesBackIntoTheBlankLine) {
  Open({""});
  ed.exactLineSizes = true;
  TextLine* read = AllocLine(ed, 132);
  ed.exactLineSizes = false;
  ASSERT_EQ(read->capacity(), 132);
  const std::string text(131, 'r');
  std::copy(text.begin(), text.end(), read->text.get() + 1);
  KeepDeletedLine(ed, read);
  UndoDelete(ed);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Lines(), Strings{text});
}

// A line of 132 characters cannot come back into the blank line (its length
// plus one passes the limit): it stays in the store instead of being lost.
TEST_F(UndoDeleteTest, ALineThatCannotBeGrownForStaysInTheStore) {
  Open({"x", ""});
  PutLong(1, std::string(132, 'w'));
  Cursor(1, 1);
  DeleteLine(ed);
  ASSERT_EQ(Lines(), Strings{""});
  W().modified = false;
  UndoDelete(ed);
  EXPECT_EQ(messages, std::vector<int>{41});
  EXPECT_EQ(Lines(), Strings{""});
  EXPECT_FALSE(W().modified);
  ASSERT_EQ(ed.deletedCount, 1);
  EXPECT_EQ(Text(*ed.deletedNewest), std::string(132, 'w'));
  // On a text of two lines it comes back as a line of its own.
  Cursor(1, 1);
  ASSERT_NE(Line(1), nullptr);
  testing::Put(ed, *Line(1), "a");
  UndoDelete(ed);
  EXPECT_EQ(Lines(), (Strings{std::string(132, 'w'), "a"}));
}

}  // namespace
}  // namespace editor
