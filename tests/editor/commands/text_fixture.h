// The commands' tests on the text store alone: the store's fixture (one
// window on a text made from strings) with a way to put the cursor on a
// line at a chosen screen row, and to make lines longer than the typing
// limit, as a join can.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/store_fixture.h"
#include "editor/store/cursor_bookkeeping.h"

namespace editor::testing {

inline std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Cursor on line n, column c, with line n on window row `row` (the top line
// chosen to match) and the line number right.
inline void PutCursorOn(EditWindow& w, int n, int c, int row = 1) {
  w.cursorLine = LineAt(w, n);
  w.topLine = LineAt(w, n - row + 1);
  w.cursorRow = static_cast<std::int16_t>(row);
  w.cursorLineNumber = n;
  w.cursorColumn = static_cast<Column>(c);
}

class TextTest : public StoreTest {
 protected:
  using StoreTest::StoreTest;

  void Place(int n, int c, int row = 1) { PutCursorOn(*ed.currentWindow, n, c, row); }

  int CursorLineNumber() { return LineNumberOf(*ed.currentWindow->cursorLine); }
  int TopLineNumber() { return LineNumberOf(*ed.currentWindow->topLine); }
  EditWindow& W() { return *ed.currentWindow; }

  // Writes s (up to the largest buffer) into line n, growing it to the
  // largest size: the way a join leaves a line of 133 or 134 characters.
  void PutLong(int n, const std::string& s) {
    TextLine& line = *Line(n);
    ASSERT_TRUE(GrowLine(ed, line, kMaxLineRequest));
    ASSERT_LE(static_cast<int>(s.size()), line.capacity());
    std::fill_n(line.text.get() + 1, line.capacity(), kBlank);
    std::copy(s.begin(), s.end(), line.text.get() + 1);
  }
};

}  // namespace editor::testing
