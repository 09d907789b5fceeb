// Tab: stops from the line above, the line below as a fallback, and the
// blanks it opens in insert mode.
#include <gtest/gtest.h>

#include "editor/commands/tab.h"
#include "editor/store/message_numbers.h"
#include "editor/store/window_list.h"
#include "text_fixture.h"

namespace editor {
namespace {

using LineList = std::vector<std::string>;
using testing::Picture;
using testing::Text;

class TabTest : public testing::TextTest {};

TEST_F(TabTest, NextStop) {
  struct Case {
    const char* line;
    int from, stop;
  };
  const Case cases[] = {
      {"", 1, 0},          {"   ", 1, 0},           {"ab  cd", 7, 1},   {"ab  cd", 1, 5},
      {"ab  cd", 2, 5},    {"ab  cd", 3, 5},       {"ab  cd", 5, 7},   {"  ab", 1, 3},
      {"ab  cd", 6, 7},
  };
  for (const Case& c : cases) {
    Open({c.line});
    EXPECT_EQ(NextStop(*Line(1), c.from), c.stop) << '"' << c.line << "\" from " << c.from;
    RemoveWindow(ed, 1);
  }
}

TEST_F(TabTest, Cases) {
  struct Case {
    const char* name;
    LineList lines;
    int line, column;
    bool insert;
    LineList result;
    int cursor;
  };
  const Case cases[] = {
      {"to the next word above, blanks opened", {"ab  cd ef", "xyz"}, 2, 2, true, {"ab  cd ef", "x   yz"}, 5},
      {"to the next word above, overwrite only moves", {"ab  cd ef", "xyz"}, 2, 2, false,
       {"ab  cd ef", "xyz"}, 5},
      {"past the own text only moves", {"ab  cd ef", "x"}, 2, 3, true, {"ab  cd ef", "x"}, 5},
      {"to the end of the text above", {"ab  cd", "x"}, 2, 5, true, {"ab  cd", "x"}, 7},
      // The line above has no stop after the cursor and the cursor is inside
      // its own text: nothing happens.
      {"nothing inside the own text", {"ab", "xyzzy"}, 2, 3, true, {"ab", "xyzzy"}, 3},
      // ...even when the line below offers a stop further right.
      {"nothing inside the own text, a stop below", {"ab", "xyzzy", "      deep"}, 2, 3, true,
       {"ab", "xyzzy", "      deep"}, 3},
      // Past the own text: the indentation of the next non-blank line below.
      {"the line below's indentation", {"ab", "", "", "      deep"}, 2, 3, true,
       {"ab", "", "", "      deep"}, 7},
      {"the first line uses the line below", {"x", "    y"}, 1, 2, true, {"x", "    y"}, 5},
      {"no stop below", {"abc", "x"}, 2, 5, true, {"abc", "x"}, 5},
      {"blank line above counts as none", {"", "abc", "  z"}, 2, 4, true, {"", "abc", "  z"}, 4},
  };
  for (const Case& c : cases) {
    Open(c.lines);
    W().insertMode = c.insert;
    Place(c.line, c.column, c.line);
    Tab(ed);
    EXPECT_EQ(Lines(), c.result) << c.name;
    EXPECT_EQ(W().cursorColumn, c.cursor) << c.name;
    EXPECT_EQ(W().modified, Lines() != c.lines) << c.name;
    RemoveWindow(ed, 1);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(TabTest, RefusedBlanksLeaveTheCursor) {
  Open({"a" + std::string(100, ' ') + "b", std::string(131, 'x')});
  Place(2, 2, 2);
  Tab(ed);
  EXPECT_EQ(messages, std::vector<int>{kMessageLineTooLong});
  EXPECT_EQ(W().cursorColumn, 2);
  EXPECT_EQ(Text(*Line(2)), std::string(131, 'x'));
  EXPECT_FALSE(W().modified);
}

TEST_F(TabTest, BlocksAndMarkersFollowTheOpenedBlanks) {
  Open({"ab  cd", "xyz"});
  ed.blockBegin = {Line(2), 3};
  ed.blockEnd = {Line(2), 4};
  ed.blockHidden = false;
  ed.markers[4] = {Line(2), 2};
  SetLineFlag(*Line(2), LineHasMarker);
  Place(2, 2, 2);
  Tab(ed);
  EXPECT_EQ(ed.blockBegin.column, 6);
  EXPECT_EQ(ed.blockEnd.column, 7);
  EXPECT_EQ(ed.markers[4].column, 5);
}

}  // namespace
}  // namespace editor
