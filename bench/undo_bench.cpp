// The cost of the undo history: a typed character with the history on
// against the same without it, and the undo and redo of a global replace
// of 300,000 occurrences in a 1,000,000-line CONFIG-like text, with the
// memory the history takes beside the text's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

#include "config_window.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/find_replace.h"
#include "editor/commands/typing.h"
#include "editor/commands/undo_steps.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/undo_history.h"
#include "editor/store/window_list.h"

namespace {

using namespace editor;

using SessionOnText = bench::SessionOnConfigText;

// A key this far off keeps the scripted keyboard from ending the run;
// nothing waits for it.
constexpr std::int64_t kNeverMs = 1LL << 50;

// Characters typed into a line, a new run every 60 (the line is blanked
// and the cursor goes back to its start), with the history on (1) or off
// (0).
void BM_TypeChar(benchmark::State& state) {
  SessionOnText text(1000);
  text.KeyAfter(kNeverMs);
  EditorState& ed = text.Store();
  const bool history = state.range(0) != 0;
  for (auto _ : state) {
    EditWindow& w = *ed.currentWindow;
    if (w.cursorColumn > 60) {
      std::memset(w.cursorLine->text.get() + 1, ' ', static_cast<std::size_t>(w.cursorLine->capacity()));
      w.cursorColumn = 1;
      ed.undo.typing = {};
    }
    if (history) {
      TypeCharAsStep(text.Session().editor, 'x');
    } else {
      TypeChar(text.Session().editor, 'x');
    }
    text.Pc().clock.Advance(100);
  }
  state.counters["history_KB"] = static_cast<double>(ed.undo.bytes) / 1024.0;
}
BENCHMARK(BM_TypeChar)->ArgName("history")->Arg(0)->Arg(1);

// A global replace without asking, as the dispatcher runs it (Find next
// repeating it, so that no prompt is shown).
void ReplaceAll(SessionOnText& text, const char* from, const char* to) {
  CommandState& commands = text.Session().commands;
  commands.searchOptions = "GN";
  commands.longCommandKind = kLastReplace;
  commands.searchText = from;
  commands.replaceText = to;
  EditorState& ed = text.Store();
  GoTextStart(ed);
  RunAsStep(text.Session(), UndoScope::Replace, FindNext);
}

// The replace itself recorded as one step, then taken back outside the
// timing.
void BM_ReplaceAllRecorded(benchmark::State& state) {
  SessionOnText text(1000000);
  text.KeyAfter(kNeverMs);
  EditorState& ed = text.Store();
  std::size_t historyBytes = 0;
  for (auto _ : state) {
    ReplaceAll(text, "DEVICE", "DRIVER");
    state.PauseTiming();
    historyBytes = ed.undo.bytes;
    Undo(text.Store());
    state.ResumeTiming();
  }
  state.counters["history_MB"] = static_cast<double>(historyBytes) / 1e6;
  state.counters["text_MB"] = static_cast<double>(ed.budget.BytesInUse()) / 1e6;
}
BENCHMARK(BM_ReplaceAllRecorded)->Unit(benchmark::kMillisecond);

// Undo and redo of that step by turns: each puts back 300,000 lines.
void BM_UndoRedoReplaceAll(benchmark::State& state) {
  SessionOnText text(1000000);
  text.KeyAfter(kNeverMs);
  EditorState& ed = text.Store();
  ReplaceAll(text, "DEVICE", "DRIVER");
  if (HistoryOf(ed, *ed.currentWindow).undo.size() != 1) state.SkipWithError("the replace is no step");
  bool undo = true;
  for (auto _ : state) {
    if (undo) {
      Undo(text.Store());
    } else {
      Redo(text.Store());
    }
    undo = !undo;
  }
  state.counters["history_MB"] = static_cast<double>(ed.undo.bytes) / 1e6;
  state.counters["text_MB"] = static_cast<double>(ed.budget.BytesInUse()) / 1e6;
  state.SetItemsProcessed(state.iterations() * 300000);
}
BENCHMARK(BM_UndoRedoReplaceAll)->Unit(benchmark::kMillisecond);

}  // namespace
