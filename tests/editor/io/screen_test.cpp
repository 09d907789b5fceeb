/*
 * Drives the screen output code against a simulated PC and checks the characters, attributes and
 * cursor state it leaves there. The video setup test builds its own machine for each adapter; the
 * other tests share a fixture, put text or row cells in place, paint, and read the row back. A
 * role map gives one letter per cell for the attribute found there, so highlights can be compared
 * as strings. Block ends, markers and line flags have to be in place before a line is painted,
 * since the tests look only at the finished row.
 */
#include <gtest/gtest.h>

#include "editor/io/idle_update.h"
#include "editor/io/screen.h"
#include "editor/store/block_markers.h"
#include "editor_fixture.h"

namespace editor::testing {
namespace {

// The table varies each input separately. The attributes follow the colour mode option alone. The
// monochrome segment and its cursor shapes need both mode 7 and no colour display, so a colour
// display in mode 7 keeps the colour values. The retrace wait needs the colour segment and no EGA
// or VGA.
TEST(SetupVideo, AdapterPathsAndAttributeTables) {
  const struct {
    const char* name;
    bool colourDisplay, colourMode;
    std::uint8_t mode;
    bool egaVga;
    std::uint16_t segment;
    AttributeRoles attributes;
    std::uint16_t overwrite, insert;
    bool retrace;
  } cases[] = {
      {"colour display, VGA", true, true, 3, true, kColourSegment, kColourAttributes, 0x0607, 0x0507, false},
      {"colour display, monochrome option", true, false, 3, true, kColourSegment, kMonochromeAttributes, 0x0607,
       0x0507, false},
      {"CGA waits for the retrace", true, true, 3, false, kColourSegment, kColourAttributes, 0x0607, 0x0507, true},
      {"mode 7 on a monochrome adapter", false, false, 7, false, kMonochromeSegment, kMonochromeAttributes, 0x0B0C,
       0x090C, false},
      {"mode 7 on an EGA", false, false, 7, true, kMonochromeSegment, kMonochromeAttributes, 0x0B0C, 0x090C, false},
      {"no colour display but a colour mode", false, true, 3, false, kColourSegment, kColourAttributes, 0x0607,
       0x0507, true},
      {"colour display in mode 7", true, true, 7, true, kColourSegment, kColourAttributes, 0x0607, 0x0507, false},
  };
  for (const auto& c : cases) {
    pc::VirtualPc vpc;
    // The adapter is set before SetupVideo runs, and each case gets a new machine, so the retrace
    // count below starts from zero.
    vpc.video.SetAdapter(c.mode, c.colourDisplay ? pc::kEquipment80x25Colour : pc::kEquipmentMonochrome, c.egaVga);
    Editor editor(vpc.pc(), {"\\BOOTFLIP\\", "", c.colourDisplay, c.colourMode});
    SetupVideo(editor);
    const VideoState& v = editor.video;
    EXPECT_EQ(v.videoMode, c.mode) << c.name;
    EXPECT_EQ(v.videoSegment, c.segment) << c.name;
    EXPECT_EQ(v.attributes, c.attributes) << c.name;
    EXPECT_EQ(v.controlAttribute, c.attributes.block) << c.name;
    EXPECT_EQ(v.overwriteCursor, c.overwrite) << c.name;
    EXPECT_EQ(v.insertCursor, c.insert) << c.name;
    EXPECT_EQ(v.retraceWait, c.retrace) << c.name;
    EXPECT_EQ(v.windowAreaRows, 24) << c.name;
    // Both paths reach the same cells; a CGA waits once per cell.
    FastWrite(editor, "abc", 5, 10, 0x1E);
    EXPECT_EQ(vpc.RowText(5, 10, 12), "abc") << c.name;
    ChangeAttributes(editor, 2, 5, 11, 0x70);
    EXPECT_EQ(vpc.Attributes(5, 10, 12), (std::vector<std::uint8_t>{0x1E, 0x70, 0x70})) << c.name;
    // Three cells written plus two recoloured make five waits.
    EXPECT_EQ(vpc.video.RetraceWaits(), c.retrace ? 5 : 0) << c.name;
  }
}

class ScreenTest : public EditorTest {
 protected:
  // Paints text line n on row 10 from column f.
  void Paint(int n, Column f) { PaintWindowLine(editor, Line(n), 10, f); }
  // The end column is exclusive: a block from column 3 to column 6 of one line highlights columns
  // 3 to 5. The flags are refreshed last, once both ends and the visibility are set.
  void ShowBlock(TextPosition begin, TextPosition end) {
    ed().blockBegin = begin;
    ed().blockEnd = end;
    ed().blockHidden = false;
    RefreshBlockFlags(editor);
  }
};

TEST_F(ScreenTest, WriteRowWithControlsShowsControlCharactersAsLetters) {
  for (int k = 0; k < 80; ++k) editor.video.rowBuffer[k] = {static_cast<std::uint8_t>('a'), 0x1E};
  const std::uint8_t controls[] = {0, 1, 9, 13, 26, 27, 31, 32, 127, 255};
  for (int k = 0; k < 10; ++k) editor.video.rowBuffer[k].character = controls[k];
  WriteRowWithControls(editor, 7);
  EXPECT_EQ(Row(7, 1, 11), "@AIMZ[_ \x7f\xff" "a");
  EXPECT_EQ(RoleMap(7, 1, 11), "bbbbbbbtttt");
  WriteRow(editor, 8);
  // The plain row write does no translation: the zero byte arrives as zero and keeps its own
  // attribute.
  EXPECT_EQ(vpc.video.At(1, 8).character, 0);
  EXPECT_EQ(vpc.video.At(1, 8).attribute, 0x1E);
}

TEST_F(ScreenTest, ALineWithoutAnyHighlight) {
  Open({"hello", std::string(100, 'x') + "END"});
  Paint(1, 1);
  EXPECT_EQ(Row(10), "hello" + std::string(75, ' '));
  EXPECT_EQ(RoleMap(10), std::string(80, 't'));
  Paint(1, 3);
  EXPECT_EQ(Row(10, 1, 4), "llo ");
  // Column 6 is the first one past "hello", so the whole row must be blank.
  Paint(1, 6);
  EXPECT_EQ(Row(10), std::string(80, ' '));
  Paint(2, 1);
  EXPECT_EQ(Row(10), std::string(80, 'x'));
  Paint(2, 30);
  // Screen column 1 shows text column 30, so the last x, in text column 100, lands on 71 and END
  // on 72 to 74.
  EXPECT_EQ(Row(10, 70, 80), "xxEND      ");
  PaintWindowLine(editor, nullptr, 10, 1);  // below the end of the text
  EXPECT_EQ(Row(10), std::string(80, ' '));
  EXPECT_EQ(RoleMap(10), std::string(80, 't'));
}

TEST_F(ScreenTest, ABlockAcrossLines) {
  Open({"abcdefgh", "ABCDEFGH", "between", "12345678", "after"});
  // The first line is highlighted from column 5 to the right edge, the lines between over their
  // full width, and the last line only up to column 2.
  ShowBlock({Line(1), 5}, {Line(4), 3});
  Paint(1, 1);
  EXPECT_EQ(RoleMap(10), "tttt" + std::string(76, 'b'));  // past the last character too
  Paint(2, 1);
  EXPECT_EQ(RoleMap(10), std::string(80, 'b'));
  Paint(4, 1);
  EXPECT_EQ(RoleMap(10), "bb" + std::string(78, 't'));
  Paint(5, 1);
  EXPECT_EQ(RoleMap(10), std::string(80, 't'));
  EXPECT_EQ(Row(10, 1, 5), "after");
}

TEST_F(ScreenTest, ABlockSeenFromAScrolledColumn) {
  Open({std::string(120, 'a'), std::string(120, 'b'), "short"});
  ShowBlock({Line(1), 10}, {Line(2), 30});
  Paint(1, 20);
  EXPECT_EQ(RoleMap(10), std::string(80, 'b'));  // the begin lies left of the screen
  Paint(2, 20);
  EXPECT_EQ(RoleMap(10), std::string(10, 'b') + std::string(70, 't'));  // columns 20 to 29
  Paint(2, 40);
  EXPECT_EQ(RoleMap(10), std::string(80, 't'));  // the end lies left of the screen
  ShowBlock({Line(3), 3}, {Line(3), 6});
  Paint(3, 1);
  EXPECT_EQ(RoleMap(10), "ttbbb" + std::string(75, 't'));
  Paint(3, 5);
  // Of the highlighted columns 3 to 5 only column 5 is still on screen, as the first cell.
  EXPECT_EQ(RoleMap(10), "bt" + std::string(78, 't'));
}

TEST_F(ScreenTest, MarkerDigitsAndControlCharacters) {
  // The literal is split so that the c after the Ctrl-Z is not read as part of the hex escape.
  Open({"a\tb\x1a" "cdef", "plain"});
  ed().markers[2] = {Line(1), 6};
  ed().markers[4] = {Line(1), 2};  // on the tab
  ed().markers[0] = {Line(2), 100};  // not on screen
  // The markers are assigned directly, so the flags of their lines are set by hand too.
  SetLineFlag(*Line(1), LineHasMarker);
  SetLineFlag(*Line(2), LineHasMarker);
  Paint(1, 1);
  EXPECT_EQ(Row(10, 1, 9), "a4bZc2ef ");
  // The marker digit takes precedence over the control letter: the tab in column 2 shows 4 in the
  // marker's role, while the unmarked Ctrl-Z shows Z in the block role.
  EXPECT_EQ(RoleMap(10, 1, 9), "tstbtsttt");
  Paint(1, 3);  // marker 4 is now left of the screen
  EXPECT_EQ(Row(10, 1, 6), "bZc2ef");
  Paint(2, 1);
  EXPECT_EQ(Row(10), "plain" + std::string(75, ' '));
  Paint(2, 21);
  // Marker 0 is in column 100, and 100 - 21 + 1 = 80, the last cell. Its digit is drawn although
  // the line's text ends at column 5.
  EXPECT_EQ(Row(10, 80, 80), "0");
  // A marker that no longer lies on the line is not drawn.
  ed().markers[2] = {Line(2), 1};
  Paint(1, 1);
  EXPECT_EQ(Row(10, 6, 6), "d");
}

TEST_F(ScreenTest, TheStatusLineColumns) {
  EditWindow& w = Open({"x"});
  w.fileName = "C:\\DOS\\CONFIG.SYS";
  w.cursorLineNumber = 123456;
  w.cursorColumn = 45;
  w.insertMode = true;
  w.autoIndent = true;
  w.modified = true;
  PaintStatusLine(editor, w);
  // The directory is dropped from the name, and six digits exactly fill the space before "Col".
  EXPECT_EQ(Row(2), " CONFIG.SYS      Line 123456Col 45    Insert Indent Modified      F1=Brief Help ");
  EXPECT_EQ(RoleMap(2), std::string(80, 's'));
  w.insertMode = w.autoIndent = w.modified = false;
  w.fileName = "ABCDEFGHIJKLMNOPQRSTUV";  // meets "Line"
  w.cursorColumn = 1;
  w.cursorLineNumber = 7;
  PaintStatusLine(editor, w);
  // The fixed fields are laid over the long name. "Line" covers Q to T and the 7 covers V, but the
  // cell between them is not rewritten, so the U shows through.
  EXPECT_EQ(Row(2), " ABCDEFGHIJKLMNOPLineU7     Col 1     Over                        F1=Brief Help ");
}

// A line number of seven digits or more is shown whole; what follows it
// moves right as far as it needs.
TEST_F(ScreenTest, LongLineNumbersPushTheRestOfTheStatusLineRight) {
  EditWindow& w = Open({"x"});
  w.fileName = "C:\\A.TXT";
  w.cursorColumn = 12;
  w.insertMode = w.autoIndent = w.modified = true;
  // Only the gap before the F1 text gives way, from six blanks to five for seven digits and to two
  // for ten. A line number of -1 is printed as an unsigned 32-bit value.
  const struct {
    std::int32_t line;
    const char* row;
  } cases[] = {
      {999999, " A.TXT           Line 999999Col 12    Insert Indent Modified      F1=Brief Help "},
      {1234567, " A.TXT           Line 1234567Col 12    Insert Indent Modified     F1=Brief Help "},
      {-1, " A.TXT           Line 4294967295Col 12    Insert Indent Modified  F1=Brief Help "},
  };
  for (const auto& c : cases) {
    w.cursorLineNumber = c.line;
    PaintStatusLine(editor, w);
    EXPECT_EQ(Row(2), c.row) << c.line;
  }
}

TEST_F(ScreenTest, TheStatusLineWaitsWhileAKeyIsWaiting) {
  EditWindow& w = Open({"x"});
  Type("a");
  PaintStatusLine(editor, w);
  // Blanks in attribute 0x07 show that the row was not touched at all, not even filled with the
  // status colour.
  EXPECT_EQ(Row(2), std::string(80, ' '));
  EXPECT_EQ(Attribute(2, 1), 0x07);
}

TEST_F(ScreenTest, CursorShapeFollowsInsertModeWithTheKeyboardsInsertBit) {
  EditWindow& w = Open({"x"});
  w.insertMode = false;
  PlaceCursor(editor);
  EXPECT_EQ(vpc.video.CursorShape(), 0x0607);
  EXPECT_FALSE(vpc.keyboard.InsertActive());
  EXPECT_FALSE(editor.display.cursorDirty);
  w.insertMode = true;
  PlaceCursor(editor);
  EXPECT_EQ(vpc.video.CursorShape(), 0x0507);
  EXPECT_TRUE(vpc.keyboard.InsertActive());
  vpc.video.SetAdapter(7, pc::kEquipmentMonochrome, false);
  // Mode 7 is not enough: with a colour display still set, SetupVideo would keep the colour cursor
  // shapes.
  editor.switcher.colourDisplay = false;
  SetupVideo(editor);
  SetInsertCursor(editor, false);
  EXPECT_EQ(vpc.video.CursorShape(), 0x0B0C);
  EXPECT_FALSE(vpc.keyboard.InsertActive());
  SetInsertCursor(editor, true);
  EXPECT_EQ(vpc.video.CursorShape(), 0x090C);
  EXPECT_TRUE(vpc.keyboard.InsertActive());
}

TEST_F(ScreenTest, KeepCursorVisibleAndPlaceCursor) {
  EditWindow& w = Open({"x", "y", "z"}, 5, 10);
  // The view scrolls no further than needed. Showing 80 columns, it moves to 100 - 79 = 21 for a
  // cursor at 100 and straight to the cursor's column when that lies left of the view. With first
  // column 20, column 99 is the last one visible, so nothing moves.
  const struct {
    Column column, firstBefore, firstAfter;
  } cases[] = {{100, 1, 21}, {80, 1, 1}, {81, 1, 2}, {5, 20, 5}, {20, 20, 20}, {99, 20, 20}, {1, 1, 1}};
  for (const auto& c : cases) {
    w.cursorColumn = c.column;
    w.firstShownColumn = c.firstBefore;
    KeepCursorVisible(w);
    EXPECT_EQ(w.firstShownColumn, c.firstAfter) << c.column << " from " << c.firstBefore;
  }
  w.cursorColumn = 100;
  w.firstShownColumn = 1;
  w.cursorRow = 3;
  // Scrolling comes before placing: the first shown column becomes 21, which puts column 100 in
  // screen column 80.
  KeepCursorVisible(w);
  PlaceCursor(editor);
  EXPECT_EQ(vpc.video.CursorColumn(), 80);
  EXPECT_EQ(vpc.video.CursorRow(), 8);  // text rows begin on row 6
}

}  // namespace
}  // namespace editor::testing
