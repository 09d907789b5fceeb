// The cost of one command key once decoded: the dispatcher's bookkeeping
// around a command run through the command table, for commands of each
// level (a move shown at once, a line move, a store command, a mode
// toggle), in a 1,000-line CONFIG-like text on the virtual PC.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "config_window.h"
#include "editor/commands/dispatcher.h"
#include "editor/commands/editor_command.h"

namespace {

using editor::EditorCommand;

// Each pass runs the command and the one that takes it back, so that the
// cursor and the modes stay where they were.
void Dispatch(benchmark::State& state, EditorCommand forth, EditorCommand back) {
  bench::SessionOnConfigText text(1000);
  text.KeyAfter(1LL << 50);
  editor::EditorSession& session = text.Session();
  for (auto _ : state) {
    editor::DispatchCommand(session, forth);
    editor::DispatchCommand(session, back);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

void BM_DispatchCharRightLeft(benchmark::State& state) {
  Dispatch(state, EditorCommand::CharRight, EditorCommand::CharLeft);
}
BENCHMARK(BM_DispatchCharRightLeft);

void BM_DispatchLineDownUp(benchmark::State& state) {
  Dispatch(state, EditorCommand::LineDown, EditorCommand::LineUp);
}
BENCHMARK(BM_DispatchLineDownUp);

void BM_DispatchMarkBlockBeginEnd(benchmark::State& state) {
  Dispatch(state, EditorCommand::MarkBlockBegin, EditorCommand::MarkBlockEnd);
}
BENCHMARK(BM_DispatchMarkBlockBeginEnd);

void BM_DispatchToggleInsert(benchmark::State& state) {
  Dispatch(state, EditorCommand::ToggleInsert, EditorCommand::ToggleInsert);
}
BENCHMARK(BM_DispatchToggleInsert);

}  // namespace
