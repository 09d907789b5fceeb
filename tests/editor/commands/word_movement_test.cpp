// Word left and Word right on small texts, including a line whose buffer is
// exactly as long as its text and cursor columns past the buffer.
#include <gtest/gtest.h>

#include "editor/commands/word_movement.h"
#include "editor/store/window_list.h"
#include "text_fixture.h"

namespace editor {
namespace {

class WordMovement : public testing::TextTest {};

struct Spot {
  int line, column;
  friend bool operator==(const Spot&, const Spot&) = default;
};
std::ostream& operator<<(std::ostream& os, const Spot& s) { return os << s.line << ":" << s.column; }

TEST_F(WordMovement, Cases) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool exactSizes;  // buffers no longer than the text, as read from a file
    void (*move)(EditorState&);
    Spot from, to;
  };
  const std::vector<std::string> fooBar = {"foo  bar", "next"};
  const Case cases[] = {
      {"right to the next word", fooBar, false, WordRight, {1, 1}, {1, 6}},
      {"right from the last word to the text end", fooBar, false, WordRight, {1, 6}, {1, 9}},
      {"right from the text end to the next line", fooBar, false, WordRight, {1, 9}, {2, 1}},
      {"right from inside a word", fooBar, false, WordRight, {1, 2}, {1, 6}},
      {"right from blanks", fooBar, false, WordRight, {1, 4}, {1, 6}},
      {"right stops at punctuation's end", {"a,b c", "x"}, false, WordRight, {1, 1}, {1, 3}},
      {"right from past the buffer", fooBar, false, WordRight, {1, 120}, {2, 1}},
      {"right on the last line's last word", {"foo bar"}, false, WordRight, {1, 5}, {1, 8}},
      {"right at the end of the last line", {"foo bar"}, false, WordRight, {1, 8}, {1, 8}},
      {"right on the last character of the last line", {"foo bar"}, false, WordRight, {1, 7}, {1, 7}},
      // Capacity equals the length: back onto the last character, which is a
      // word character, and past the capacity again: the cursor stays.
      {"right at the end of an exact line", fooBar, true, WordRight, {1, 9}, {1, 9}},
      {"right to the next word of an exact line", fooBar, true, WordRight, {1, 1}, {1, 6}},
      {"left from the text end", fooBar, false, WordLeft, {1, 9}, {1, 6}},
      {"left from a word start", fooBar, false, WordLeft, {1, 6}, {1, 1}},
      {"left from inside a word", fooBar, false, WordLeft, {1, 8}, {1, 6}},
      {"left from column 1 to the previous line's end", fooBar, false, WordLeft, {2, 1}, {1, 9}},
      {"left from column 1 of the first line", fooBar, false, WordLeft, {1, 1}, {1, 1}},
      {"left from the blanks before the first word", {"   foo"}, false, WordLeft, {1, 4}, {1, 1}},
      {"left over word characters of every kind", {"x a_\"%;?@|\x80y"}, false, WordLeft, {1, 13}, {1, 3}},
      {"left from past the buffer", fooBar, false, WordLeft, {1, 120}, {1, 6}},
      {"left from past an exact buffer", fooBar, true, WordLeft, {1, 30}, {1, 6}},
  };
  for (const Case& c : cases) {
    ed.exactLineSizes = c.exactSizes;
    Open(c.lines);
    if (c.exactSizes) {
      ASSERT_EQ(Line(1)->capacity(), LineLength(*Line(1))) << c.name;
    }
    Place(c.from.line, c.from.column, c.from.line);
    c.move(ed);
    EXPECT_EQ((Spot{CursorLineNumber(), W().cursorColumn}), c.to) << c.name;
    RemoveWindow(ed, 1);
  }
}

}  // namespace
}  // namespace editor
