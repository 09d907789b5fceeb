// The block and undo tests: a text fixture with a second window, the block
// and markers placed by a drawing of the text or by line and column, memory
// left for a given number of small lines, and a picture of everything a
// refused block command must leave as it was.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "editor/commands/markers.h"
#include "editor/store/window_list.h"
#include "text_fixture.h"

namespace editor::testing {

// What a refused command must not change: every window's text and place,
// the block, the markers, the store of deleted lines, the memory in use
// and the reserve.
struct Everything {
  std::vector<std::vector<std::string>> texts;
  struct Place {
    const TextLine* top;
    const TextLine* cursor;
    int column, row;
    bool modified;
    friend bool operator==(const Place&, const Place&) = default;
  };
  std::vector<Place> windows;
  const EditWindow* current;
  TextPosition blockBegin, blockEnd;
  bool blockHidden;
  std::array<TextPosition, kMarkerCount> markers;
  int deletedCount;
  std::size_t bytesInUse;
  std::uint16_t memoryReserve;
  friend bool operator==(const Everything&, const Everything&) = default;
};

inline Everything TakeEverything(EditorState& ed) {
  Everything all{};
  ForEachWindowFrom(ed.firstWindow, [&](EditWindow& w) {
    all.texts.push_back(TextOf(FirstLineOf(w)));
    all.windows.push_back({w.topLine, w.cursorLine, w.cursorColumn, w.cursorRow, w.modified});
  });
  all.current = ed.currentWindow;
  all.blockBegin = ed.blockBegin;
  all.blockEnd = ed.blockEnd;
  all.blockHidden = ed.blockHidden;
  all.markers = ed.markers;
  all.deletedCount = ed.deletedCount;
  all.bytesInUse = ed.budget.BytesInUse();
  all.memoryReserve = ed.memoryReserve;
  return all;
}

// A text drawn with its block and cursor: "[" and "]" stand where the
// block begins and ends (the end is the first column after it), "|" where
// the cursor is; they take no column. "AB[CD]|E" is the text "ABCDE" with
// the block "CD" and the cursor on "E". Blanks before a mark place it past
// the line's text.
struct DrawnText {
  std::vector<std::string> text;
  std::pair<int, int> begin{0, 0}, end{0, 0}, cursor{0, 0};  // (line, column); (0, 0): not drawn
};

inline DrawnText ReadDrawnText(const std::vector<std::string>& drawn) {
  DrawnText picture;
  for (std::size_t n = 0; n < drawn.size(); ++n) {
    std::string line;
    const int number = static_cast<int>(n) + 1;
    for (char c : drawn[n]) {
      const std::pair<int, int> here{number, static_cast<int>(line.size()) + 1};
      if (c == '[') picture.begin = here;
      else if (c == ']') picture.end = here;
      else if (c == '|') picture.cursor = here;
      else line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    picture.text.push_back(line);
  }
  return picture;
}

// A copy or move case: the text with its block and cursor, and the text
// with its block after the command (nothing drawn: the command does nothing).
struct Placement {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> after;
};

// A refused block command: the text, the block, the cursor, how many
// small lines memory is left for (-1: as it comes) and the message.
struct Refusal {
  const char* name;
  std::vector<std::string> text;
  std::pair<int, int> blockBegin, blockEnd, cursor;  // (line, column)
  int roomForLines;
  int message;
};

inline void PrintTo(const Placement& c, std::ostream* out) { *out << c.name; }
inline void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

// Names parameterized cases after their name field.
struct CaseName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return info.param.name;
  }
};

using BlockCommand = void (*)(EditorState&);

class BlockTest : public TextTest {
 protected:
  using TextTest::TextTest;

  // Splits the screen: the first window keeps rows 2 to 13, a second one
  // on rows 14 to 25 shows the given lines. The first stays current.
  EditWindow& OpenSecond(const std::vector<std::string>& lines) {
    SplitWindow(ed, 1);
    EditWindow& second = *ed.firstWindow->next;
    Fill(second, lines);
    return second;
  }

  void Cursor(EditWindow& w, int line, int column) {
    ed.currentWindow = &w;
    w.cursorLine = LineAt(w, line);
    w.cursorColumn = static_cast<Column>(column);
    SyncCursorRow(w);
  }
  void Cursor(int line, int column) { Cursor(*ed.currentWindow, line, column); }

  // A shown block from (bl, bc) up to (el, ec) of the current window's text.
  void SetBlock(int bl, int bc, int el, int ec) {
    ed.blockBegin = {Line(bl), static_cast<Column>(bc)};
    ed.blockEnd = {Line(el), static_cast<Column>(ec)};
    ed.blockHidden = false;
  }

  // Marker n at (line, column) of the current window, set as Ctrl-K n does.
  void Mark(int n, int line, int column) {
    EditWindow& w = *ed.currentWindow;
    TextLine* const keepLine = w.cursorLine;
    const Column keepColumn = w.cursorColumn;
    w.cursorLine = Line(line);
    w.cursorColumn = static_cast<Column>(column);
    SetMarker(ed, n);
    w.cursorLine = keepLine;
    w.cursorColumn = keepColumn;
  }

  static char At(TextPosition p) { return static_cast<char>(p.line->CharAt(p.column)); }

  // Line n and column of a position in the current window's text.
  std::pair<int, int> Where(TextPosition p) {
    int n = 1;
    for (const TextLine* q = FirstLineOf(*ed.currentWindow); q != nullptr && q != p.line; q = q->next) ++n;
    return {n, p.column};
  }

  // Runs the command on the case with a marker on column 2 of each of the
  // first lines, and checks the text, the block, the cursor at the block's
  // begin, and that every marker still stands on its character.
  void ExpectPlacement(const Placement& c, BlockCommand command) {
    const DrawnText before = ReadDrawnText(c.before);
    Open(before.text);
    std::vector<char> marked;
    for (int n = 0; n < kMarkerCount && n < static_cast<int>(before.text.size()); ++n) {
      Mark(n, n + 1, 2);
      marked.push_back(At(ed.markers[n]));
    }
    SetBlock(before.begin.first, before.begin.second, before.end.first, before.end.second);
    Cursor(before.cursor.first, before.cursor.second);
    const Everything unchanged = TakeEverything(ed);
    command(ed);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ed.memoryReserve, kNormalMemoryReserve);
    if (c.after.empty()) {
      EXPECT_EQ(TakeEverything(ed), unchanged);
      return;
    }
    const DrawnText after = ReadDrawnText(c.after);
    EXPECT_EQ(Lines(), after.text);
    EXPECT_EQ(Where(ed.blockBegin), after.begin);
    EXPECT_EQ(Where(ed.blockEnd), after.end);
    EXPECT_FALSE(ed.blockHidden);
    EXPECT_EQ(ed.currentWindow->cursorLine, ed.blockBegin.line);
    EXPECT_EQ(ed.currentWindow->cursorColumn, ed.blockBegin.column);
    EXPECT_TRUE(ed.currentWindow->modified);
    for (std::size_t n = 0; n < marked.size(); ++n) {
      ASSERT_TRUE(ed.markers[n].IsSet()) << n;
      EXPECT_EQ(At(ed.markers[n]), marked[n]) << "marker " << n;
    }
  }

  // Runs the command on the case, with markers on the first line, the
  // block's end and the cursor, and checks that only the message came.
  void ExpectRefusal(const Refusal& c, BlockCommand command) {
    Open(c.text);
    Mark(0, 1, 2);
    Mark(1, c.blockEnd.first, c.blockEnd.second);
    Mark(2, c.cursor.first, c.cursor.second);
    SetBlock(c.blockBegin.first, c.blockBegin.second, c.blockEnd.first, c.blockEnd.second);
    Cursor(c.cursor.first, c.cursor.second);
    if (c.roomForLines >= 0) LeaveRoomForSmallLines(c.roomForLines);
    const Everything before = TakeEverything(ed);
    command(ed);
    EXPECT_EQ(messages, std::vector<int>{c.message});
    EXPECT_EQ(TakeEverything(ed), before);
  }

  // Takes every free byte but one free block that holds exactly count
  // lines of up to seven characters (a record and an 8-byte buffer each).
  void LeaveRoomForSmallLines(int count) {
    const HeapBlock room = ed.budget.Allocate(static_cast<std::size_t>(count) * (8 + kLineRecordSize) + 8);
    Exhaust();
    ed.budget.Release(room);
  }
};

}  // namespace editor::testing
