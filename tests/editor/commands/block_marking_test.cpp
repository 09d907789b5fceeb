// Marking the block's ends, the markers set and cleared, and the jumps to
// block ends and markers with their messages.
#include <gtest/gtest.h>

#include "block_fixture.h"
#include "editor/commands/goto_position.h"
#include "editor/commands/markers.h"
#include "editor/store/block_markers.h"
#include "editor/store/line_memory.h"

namespace editor {
namespace {

using testing::BlockTest;
using testing::LineAt;

class BlockMarkingTest : public BlockTest {};

TEST_F(BlockMarkingTest, AnEndThatNoLongerMakesABlockIsDropped) {
  Open({"first line", "second line"});
  EditWindow& first = W();
  EditWindow& second = OpenSecond({"other text"});
  // Both ends in order: the block is shown.
  Cursor(first, 1, 3);
  SetBlockBegin(ed);
  Cursor(first, 2, 40);  // past the text: the end is one column after it
  SetBlockEnd(ed);
  EXPECT_TRUE(BlockDefined(ed));
  EXPECT_EQ(ed.blockEnd, (TextPosition{LineAt(first, 2), 12}));
  // The end before the begin: the begin goes, nothing is shown.
  Cursor(first, 1, 2);
  SetBlockEnd(ed);
  EXPECT_FALSE(ed.blockBegin.IsSet());
  EXPECT_EQ(ed.blockEnd, (TextPosition{LineAt(first, 1), 2}));
  EXPECT_TRUE(ed.blockHidden);
  EXPECT_FALSE(BlockDefined(ed));
  // A begin in the other window's text drops the end.
  SetBlockBegin(ed);
  Cursor(first, 1, 5);
  SetBlockEnd(ed);
  EXPECT_TRUE(BlockDefined(ed));
  Cursor(second, 1, 1);
  SetBlockBegin(ed);
  EXPECT_FALSE(ed.blockEnd.IsSet());
  EXPECT_EQ(ed.blockBegin.line, LineAt(second, 1));
  EXPECT_TRUE(ed.blockHidden);
  // An end in the other window's text drops the begin.
  Cursor(first, 2, 1);
  SetBlockEnd(ed);
  EXPECT_FALSE(ed.blockBegin.IsSet());
  EXPECT_FALSE(BlockDefined(ed));
}

TEST_F(BlockMarkingTest, SettingAMarkerTwiceAtOnePlaceClearsIt) {
  Open({"abc", "def"});
  ToggleMarkersHidden(ed);  // hidden: setting one shows them all
  Mark(0, 1, 1);
  EXPECT_FALSE(ed.markersHidden);
  Cursor(2, 2);
  SetMarker(ed, 2);
  EXPECT_EQ(ed.markers[2], (TextPosition{Line(2), 2}));
  EXPECT_TRUE(TestLineFlag(*Line(1), LineHasMarker));
  EXPECT_TRUE(TestLineFlag(*Line(2), LineHasMarker));
  SetMarker(ed, 2);
  EXPECT_FALSE(ed.markers[2].IsSet());
  EXPECT_FALSE(TestLineFlag(*Line(2), LineHasMarker));
  EXPECT_TRUE(TestLineFlag(*Line(1), LineHasMarker));
  // Set elsewhere, a marker leaves its old line.
  SetMarker(ed, 0);
  EXPECT_EQ(ed.markers[0], (TextPosition{Line(2), 2}));
  EXPECT_FALSE(TestLineFlag(*Line(1), LineHasMarker));
  EXPECT_TRUE(messages.empty());
}

TEST_F(BlockMarkingTest, JumpsGoIntoTheWindowThatShowsTheLine) {
  Open({"one", "two"});
  EditWindow& first = W();
  EditWindow& second = OpenSecond({"alpha", "beta", "gamma"});
  Cursor(second, 3, 4);
  SetMarker(ed, 4);
  SetBlockEnd(ed);
  Cursor(first, 2, 2);
  GotoMarker(ed, 4);
  EXPECT_EQ(ed.currentWindow, &second);
  EXPECT_EQ(second.cursorLine, LineAt(second, 3));
  EXPECT_EQ(second.cursorColumn, 4);
  EXPECT_EQ(first.cursorLine, LineAt(first, 2));
  Cursor(first, 1, 1);
  GotoBlockEnd(ed);
  EXPECT_EQ(ed.currentWindow, &second);
  EXPECT_EQ(second.cursorColumn, 4);
  EXPECT_TRUE(messages.empty());
}

TEST_F(BlockMarkingTest, JumpsThatCannotBeMadeReportAndStay) {
  Open({"one", "two"});
  TextLine* elsewhere = AllocLine(ed, 4);  // a line of no window's text
  struct Case {
    const char* name;
    void (*jump)(EditorState&);
    int message;
  };
  ed.markers[1] = {elsewhere, 1};
  const Case cases[] = {
      {"block begin not set", GotoBlockBegin, 29},
      {"block end not set", GotoBlockEnd, 29},
      {"marker not set", [](EditorState& e) { GotoMarker(e, 0); }, 29},
      {"marker in no window", [](EditorState& e) { GotoMarker(e, 1); }, 30},
      {"no such marker", [](EditorState& e) { GotoMarker(e, 5); }, 28},
      {"no such marker to set", [](EditorState& e) { SetMarker(e, -1); }, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    Cursor(2, 3);
    c.jump(ed);
    EXPECT_EQ(messages, std::vector<int>{c.message});
    EXPECT_EQ(W().cursorLine, Line(2));
    EXPECT_EQ(W().cursorColumn, 3);
  }
  ed.markers[1].Clear();
  FreeLine(ed, elsewhere);
}

}  // namespace
}  // namespace editor
