// Speed of the editor's text store: building a large text line by line,
// giving a large text back, splitting and joining lines at the cursor, and the pattern searches over
// a file reader's 2048-byte buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/long_string.h"
#include "editor/store/split_join.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"

namespace {

using namespace editor;

constexpr int kLineLength = 30;

EditWindow* OpenWindow(EditorState& ed) {
  EditWindow* w = OpenOnlyWindow(ed, 2, 24, kNoName);
  return w;
}

// Appends lines of 30 characters after the window's cursor line, as the
// file reader does: room check, allocation, link, copy.
void AppendLines(EditorState& ed, EditWindow& w, int count) {
  static const char kText[] = "The quick brown fox jumps over";
  TextLine* last = w.cursorLine;
  for (int i = 0; i < count; ++i) {
    TextLine* line = AllocLine(ed, kLineLength);
    InsertLineAfter(*last, *line);
    std::memcpy(line->text.get() + 1, kText, kLineLength);
    last = line;
  }
}

void BM_BuildMillionLineText(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    EditorState ed;
    EditWindow* w = OpenWindow(ed);
    AppendLines(ed, *w, lines);
    benchmark::DoNotOptimize(ed.budget.BytesInUse());
    state.PauseTiming();
    RemoveWindow(ed, 1);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_BuildMillionLineText)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Reads count lines after the window's cursor line as a load does (packed
// while the budget has no free blocks), then grows every 100th, as edits do.
void ReadLines(EditorState& ed, EditWindow& w, int count) {
  static const char kText[] = "DEVICE=C:\\DOS\\HIMEM.SYS";
  const std::span<const std::uint8_t> text(reinterpret_cast<const std::uint8_t*>(kText), sizeof kText - 1);
  TextLine* last = w.cursorLine;
  std::vector<TextLine*> lines;
  for (int i = 0; i < count; ++i) {
    TextLine* line = MakeLineHolding(ed, static_cast<int>(text.size()) + 2, text);
    InsertLineAfter(*last, *line);
    last = line;
    if (i % 100 == 0) lines.push_back(line);
  }
  for (TextLine* line : lines) GrowLine(ed, *line, 60);
}

// Closing a window on a large text: its lines given back in one step, or
// (range 1 = 0) one by one as before.
void BM_GiveBackText(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const bool inOneStep = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ed = std::make_unique<EditorState>(EditorSettings{.memoryBytes = std::size_t{1024} * 1024 * 1024});
    EditWindow* w = OpenWindow(*ed);
    ReadLines(*ed, *w, lines);
    state.ResumeTiming();
    if (inOneStep) {
      FreeText(*ed, *w);
    } else {
      for (TextLine* p = FirstLineOf(*w); p != nullptr;) {
        TextLine* q = p;
        p = p->next;
        FreeLine(*ed, q);
      }
      w->topLine = w->cursorLine = nullptr;
    }
    benchmark::DoNotOptimize(ed->budget.BytesInUse());
    state.PauseTiming();
    ed.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_GiveBackText)
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->Args({4000000, 1})
    ->Args({4000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SplitAndJoinLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  EditorState ed;
  EditWindow* w = OpenWindow(ed);
  AppendLines(ed, *w, lines);
  for (auto _ : state) {
    // Split every line in the middle, then join the halves again.
    for (TextLine* p = FirstLineOf(*w)->next; p != nullptr; p = p->next) {
      w->topLine = w->cursorLine = p;
      w->cursorRow = 1;
      w->cursorColumn = 15;
      SplitLine(ed);
      w->cursorLine = p;
      w->cursorColumn = 15;
      JoinNextLine(ed);
    }
  }
  benchmark::DoNotOptimize(ed.budget.BytesInUse());
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_SplitAndJoinLines)->Arg(100000)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> ReadBuffer() {
  std::mt19937 rng(7);
  std::vector<std::uint8_t> buffer(2049);
  for (std::size_t i = 1; i < buffer.size(); ++i) {
    buffer[i] = static_cast<std::uint8_t>(i % 64 == 0 ? '\r' : 'a' + rng() % 26);
  }
  return buffer;
}

// The pattern stands once, at the far end from where the search starts.
void BM_FindForward(benchmark::State& state) {
  std::vector<std::uint8_t> buffer = ReadBuffer();
  std::memcpy(buffer.data() + 2040, "REBOOT", 6);
  for (auto _ : state) benchmark::DoNotOptimize(FindForward(buffer, 1, 2048, "REBOOT"));
  state.SetBytesProcessed(state.iterations() * 2048);
}
BENCHMARK(BM_FindForward);

void BM_FindBackward(benchmark::State& state) {
  std::vector<std::uint8_t> buffer = ReadBuffer();
  std::memcpy(buffer.data() + 2, "REBOOT", 6);
  for (auto _ : state) benchmark::DoNotOptimize(FindBackward(buffer, 2048, "REBOOT"));
  state.SetBytesProcessed(state.iterations() * 2048);
}
BENCHMARK(BM_FindBackward);

// A line end searched over the read buffer, once per line, as the file
// reader does.
void BM_FindForwardLineEnds(benchmark::State& state) {
  const std::vector<std::uint8_t> buffer = ReadBuffer();
  for (auto _ : state) {
    int found = 0;
    for (int from = 1; (from = FindForward(buffer, from, 2048, "\r")) != 0; ++from) ++found;
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * 2048);
}
BENCHMARK(BM_FindForwardLineEnds);

}  // namespace
