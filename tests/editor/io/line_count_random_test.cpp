// Line numbers are counted only where they may be stale; whatever lines
// come and go and wherever the cursors jump, every completed count must
// give the number a full walk back to the first line gives.
#include <gtest/gtest.h>

#include <random>

#include "editor/io/idle_update.h"
#include "editor/io/typeahead.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/line_memory.h"
#include "editor_fixture.h"

namespace editor::testing {
namespace {

class LineCountRandom : public EditorTest {
 protected:
  int LineCount() { return static_cast<int>(Lines().size()); }
  TextLine* Nth(int n) { return Line(n); }
  void Place(EditWindow& w, TextLine* line) { w.cursorLine = w.topLine = line; }
};

TEST_F(LineCountRandom, CompletedCountsMatchAFullRecount) {
  std::vector<std::string> start;
  for (int i = 0; i < 60; ++i) start.push_back("l" + std::to_string(i));
  EditWindow& first = Open(start, 2, 12);
  EditWindow& second = AddWindow(14, 12, true);
  EditWindow* windows[] = {&first, &second};
  std::mt19937 random(8);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

  for (int step = 0; step < 3000; ++step) {
    EditWindow& w = *windows[pick(0, 1)];
    switch (pick(0, 5)) {
      case 0:  // a jump
        Place(w, Nth(pick(1, LineCount())));
        break;
      case 1:  // one line on
        if (w.cursorLine->next != nullptr) Place(w, w.cursorLine->next);
        break;
      case 2:  // one line back
        if (w.cursorLine->prev != nullptr) Place(w, w.cursorLine->prev);
        break;
      case 3: {  // a new line anywhere
        TextLine* line = AllocLine(ed(), 1);
        ASSERT_NE(line, nullptr);
        InsertLineAfter(*Nth(pick(1, LineCount())), *line);
        break;
      }
      case 4: {  // a line that no cursor is on leaves the text
        TextLine* victim = Nth(pick(2, LineCount()));
        if (victim == first.cursorLine || victim == second.cursorLine) break;
        victim->prev->next = victim->next;
        if (victim->next != nullptr) victim->next->prev = victim->prev;
        KeepDeletedLine(ed(), victim);
        break;
      }
      case 5: {  // a deleted line comes back
        if (TextLine* line = TakeNewestDeletedLine(ed())) InsertLineAfter(*Nth(pick(1, LineCount())), *line);
        break;
      }
    }
    // Sometimes a key cuts the count short; it is then done again.
    if (pick(0, 3) == 0) {
      Type("k");
      CountLineNumbers(editor);
      EmptyTypeahead(editor);
    }
    CountLineNumbers(editor);
    for (EditWindow* each : windows)
      ASSERT_EQ(each->cursorLineNumber, LineNumberOf(*each->cursorLine)) << "step " << step;
  }
}

}  // namespace
}  // namespace editor::testing
