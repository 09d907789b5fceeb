// Speed of the editor's text store: building a large text line by line,
// splitting and joining lines at the cursor, and the pattern searches over
// a file reader's 2048-byte buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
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
