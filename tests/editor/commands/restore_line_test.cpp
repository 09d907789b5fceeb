// Restore line: only the changes since the cursor came onto the line, the
// block begin set by a block command kept, markers the snapshot's line did
// not have cleared, and no write past the line's buffer.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "editor/commands/deletes.h"
#include "editor/commands/editing.h"
#include "editor/commands/goto_position.h"
#include "editor/commands/line_undo.h"
#include "editor/commands/movement.h"
#include "editor/store/block_markers.h"
#include "editor/store/split_join.h"

namespace editor {
namespace {

using testing::BlockTest;
using testing::Text;
using Strings = std::vector<std::string>;

class RestoreLineTest : public BlockTest {
 protected:
  // Typing and moving as the main loop does it: a new snapshot whenever the
  // cursor comes onto another line.
  void Type(const std::string& s) {
    for (char ch : s) ASSERT_TRUE(StoreTypedChar(ed, static_cast<std::uint8_t>(ch)));
  }
  void Down() {
    LineDown(ed);
    TakeLineSnapshot(ed);
  }
  void Up() {
    LineUp(ed);
    TakeLineSnapshot(ed);
  }
};

TEST_F(RestoreLineTest, UndoesOnlyTheChangesSinceTheCursorCameBack) {
  Open({"abc", "def"});
  Cursor(1, 4);
  TakeLineSnapshot(ed);
  Type("X");
  Down();
  Up();
  Type("YZ");
  RestoreLine(ed);
  EXPECT_EQ(Lines(), (Strings{"abcX", "def"}));
  EXPECT_EQ(W().cursorColumn, 5);
  EXPECT_TRUE(W().modified);
}

TEST_F(RestoreLineTest, ABlockCommandTakesANewSnapshot) {
  Open({"abcdef", "ghi"});
  Cursor(1, 3);
  TakeLineSnapshot(ed);
  Type("Q");
  SetBlockBegin(ed);
  TakeLineSnapshot(ed);  // every block command ends with one
  Type("RS");
  RestoreLine(ed);
  EXPECT_EQ(Lines(), (Strings{"abQcdef", "ghi"}));
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(1), 4}));
  EXPECT_EQ(W().cursorColumn, 4);
}

TEST_F(RestoreLineTest, BlockEndsOnTheLineReturnAndNewMarkersGo) {
  Open({"abcdef", "ghi"});
  SetBlock(1, 2, 2, 2);
  Cursor(1, 1);
  TakeLineSnapshot(ed);
  Type("xy");  // the begin moves right with its characters
  EXPECT_EQ(ed.blockBegin.column, 4);
  Mark(3, 1, 5);
  RestoreLine(ed);
  EXPECT_EQ(Lines(), (Strings{"abcdef", "ghi"}));
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(1), 2}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{Line(2), 2}));
  EXPECT_FALSE(ed.markers[3].IsSet());
  EXPECT_FALSE(TestLineFlag(*Line(1), LineHasMarker));
}

TEST_F(RestoreLineTest, ABlockBeginThatLeftTheLineComesBackToItsColumn) {
  Open({"abcdef", "ghi"});
  SetBlock(1, 4, 2, 3);
  Cursor(1, 2);
  TakeLineSnapshot(ed);
  DeleteToLineEnd(ed);  // the begin moves to column 1 of the next line
  ASSERT_EQ(ed.blockBegin, (TextPosition{Line(2), 1}));
  RestoreLine(ed);
  EXPECT_EQ(Lines(), (Strings{"abcdef", "ghi"}));
  EXPECT_EQ(ed.blockBegin, (TextPosition{Line(1), 4}));
  EXPECT_EQ(ed.blockEnd, (TextPosition{Line(2), 3}));
}

TEST_F(RestoreLineTest, TheCursorColumnComesBackIntoView) {
  Open({std::string(120, 'x')});
  Cursor(1, 110);
  TakeLineSnapshot(ed);
  W().firstShownColumn = 1;
  W().cursorColumn = 1;
  RestoreLine(ed);
  EXPECT_EQ(W().cursorColumn, 110);
  EXPECT_EQ(W().firstShownColumn, 110 - 79);
}

TEST_F(RestoreLineTest, AWindowScrolledSidewaysShowsTheLineFromItsStart) {
  Open({std::string(120, 'x')});
  Cursor(1, 5);
  TakeLineSnapshot(ed);
  W().cursorColumn = 115;
  W().firstShownColumn = 50;
  RestoreLine(ed);
  EXPECT_EQ(W().cursorColumn, 5);
  EXPECT_EQ(W().firstShownColumn, 1);
}

TEST_F(RestoreLineTest, ASnapshotLongerThanTheLineIsCutToItsBuffer) {
  Open({std::string(120, 'L'), "short"});
  Cursor(1, 1);
  TakeLineSnapshot(ed);
  Cursor(2, 1);  // without a new snapshot
  const int capacity = Line(2)->capacity();
  RestoreLine(ed);
  EXPECT_EQ(Line(2)->capacity(), capacity);
  EXPECT_EQ(Text(*Line(2)), std::string(static_cast<std::size_t>(capacity), 'L'));
}

TEST_F(RestoreLineTest, NothingWithoutASnapshot) {
  Open({"abc"});
  ed.lineSnapshot.text.SetCapacity(0);
  Cursor(1, 2);
  RestoreLine(ed);
  EXPECT_EQ(Lines(), Strings{"abc"});
  EXPECT_FALSE(W().modified);
}

}  // namespace
}  // namespace editor
