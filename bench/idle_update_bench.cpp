// Cost of the editor's idle screen work on a large text: the line-number
// count when nothing changed, after a one-line move and after lines were
// added (the full walk back it falls back to), and a full redraw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "editor/io/idle_update.h"
#include "editor/io/screen.h"
#include "editor/store/line_memory.h"
#include "editor/store/window_list.h"
#include "editor_rig.h"

namespace {

using namespace editor;

constexpr int kLines = 2'000'000;

// An editor on a virtual PC with one window on a text of kLines short lines,
// the cursor on the last one and its number counted once.
struct LargeText : support::EditorRig {
  LargeText() : EditorRig({}, EditorSettings{1u << 30}) {
    // A key far in the future: the keyboard is looked at but never runs dry.
    vpc.keyboard.PressAt(INT64_MAX / 2, "a");
    window = OpenOnlyWindow(editor.store, 2, 24, kNoName);
    TextLine* last = window->topLine;
    for (int i = 1; i < kLines; ++i) {
      TextLine* line = AllocLine(editor.store, 8);
      InsertLineAfter(*last, *line);
      last = line;
    }
    window->cursorLine = window->topLine = last;
    CountLineNumbers(editor);
  }

  EditWindow* window = nullptr;
};

LargeText& Text() {
  static auto* text = new LargeText;  // built once for all benchmarks, never freed
  return *text;
}

void BM_CountLineNumbersNothingChanged(benchmark::State& state) {
  LargeText& t = Text();
  for (auto _ : state) {
    CountLineNumbers(t.editor);
    benchmark::DoNotOptimize(t.window->cursorLineNumber);
  }
  if (t.window->cursorLineNumber != kLines) state.SkipWithError("wrong line number");
}
BENCHMARK(BM_CountLineNumbersNothingChanged);

void BM_CountLineNumbersAfterOneLineMove(benchmark::State& state) {
  LargeText& t = Text();
  TextLine* last = t.window->cursorLine;
  bool up = true;
  for (auto _ : state) {
    t.window->cursorLine = t.window->topLine = up ? last->prev : last;
    up = !up;
    CountLineNumbers(t.editor);
    benchmark::DoNotOptimize(t.window->cursorLineNumber);
  }
  t.window->cursorLine = t.window->topLine = last;
  CountLineNumbers(t.editor);
}
BENCHMARK(BM_CountLineNumbersAfterOneLineMove);

void BM_CountLineNumbersAfterLinesChanged(benchmark::State& state) {
  LargeText& t = Text();
  for (auto _ : state) {
    NoteLineListChanged(t.editor.store);
    CountLineNumbers(t.editor);
    benchmark::DoNotOptimize(t.window->cursorLineNumber);
  }
}
BENCHMARK(BM_CountLineNumbersAfterLinesChanged)->Unit(benchmark::kMillisecond);

void BM_RedrawAll(benchmark::State& state) {
  LargeText& t = Text();
  t.window->cursorLine = t.window->topLine = t.window->cursorLine->prev;
  for (auto _ : state) {
    t.editor.display.screenDirty = true;
    RedrawAll(t.editor);
  }
}
BENCHMARK(BM_RedrawAll);

}  // namespace
