// Speed of the block commands on a large text: moving a block of many
// lines back and forth (relinked, not copied: the memory in use stays the
// same), and copying such a block and deleting the copy again.
#include <benchmark/benchmark.h>

#include <cstring>

#include "editor/commands/block_editing.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/window_list.h"

namespace {

using namespace editor;

// A window on a text of `lines` lines of 30 characters.
EditWindow* OpenText(EditorState& ed, int lines) {
  static const char kText[] = "DEVICE=C:\\DOS\\HIMEM.SYS /TEST";
  EditWindow* w = OpenOnlyWindow(ed, 2, 24, kNoName);
  TextLine* last = w->topLine;
  for (int i = 1; i < lines; ++i) {
    TextLine* line = AllocLine(ed, 30);
    InsertLineAfter(*last, *line);
    std::memcpy(line->text.get() + 1, kText, 29);
    last = line;
  }
  return w;
}

TextLine* LineAt(EditWindow& w, int n) {
  TextLine* p = FirstLineOf(w);
  for (int i = 1; i < n; ++i) p = p->next;
  return p;
}

void PutCursor(EditorState& ed, TextLine* line, int column) {
  EditWindow& w = *ed.currentWindow;
  w.topLine = w.cursorLine = line;
  w.cursorRow = 1;
  w.cursorColumn = static_cast<Column>(column);
}

// A block of range(1) lines in a text of range(0) lines moves to the text's
// end and back, each pair of moves one iteration.
void BM_MoveBlockOfLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const int blockLines = static_cast<int>(state.range(1));
  EditorState ed;
  EditWindow* w = OpenText(ed, lines);
  TextLine* begin = LineAt(*w, 10);
  TextLine* end = LineAt(*w, 10 + blockLines);
  const std::size_t before = ed.budget.BytesInUse();
  for (auto _ : state) {
    ed.blockBegin = {begin, 5};
    ed.blockEnd = {end, 5};
    ed.blockHidden = false;
    TextLine* last = FirstLineOf(*w);
    while (last->next != nullptr) last = last->next;
    PutCursor(ed, last, 3);
    MoveBlock(ed);
    PutCursor(ed, FirstLineOf(*w), 3);
    MoveBlock(ed);
    begin = ed.blockBegin.line;
    end = ed.blockEnd.line;
  }
  state.counters["bytes_added"] = static_cast<double>(ed.budget.BytesInUse()) - static_cast<double>(before);
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MoveBlockOfLines)->Args({1000000, 100000})->Unit(benchmark::kMillisecond);

// A block of range(1) lines is copied to the text's start and the copy is
// deleted again.
void BM_CopyAndDeleteBlockOfLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const int blockLines = static_cast<int>(state.range(1));
  EditorState ed;
  EditWindow* w = OpenText(ed, lines);
  const TextPosition begin{LineAt(*w, lines / 2), 5};
  const TextPosition end{LineAt(*w, lines / 2 + blockLines), 5};
  for (auto _ : state) {
    ed.blockBegin = begin;
    ed.blockEnd = end;
    ed.blockHidden = false;
    PutCursor(ed, FirstLineOf(*w), 1);
    CopyBlock(ed);
    DeleteBlock(ed);
  }
  state.SetItemsProcessed(state.iterations() * blockLines);
}
BENCHMARK(BM_CopyAndDeleteBlockOfLines)->Args({1000000, 100000})->Unit(benchmark::kMillisecond);

}  // namespace
