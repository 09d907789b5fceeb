// Speed of Find and Replace over a large start-up file: a global replace
// without asking of DEVICE by DRIVER in a 1,000,000-line CONFIG-like text
// (about 19 MB, 300,000 occurrences), and a Find of a text that is not
// there, across the whole text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

#include "editor/commands/find_text.h"
#include "editor/commands/search_options.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"

namespace {

using namespace editor;

constexpr int kLines = 1000000;

// Ten lines of 17.8 characters on average, three of them with DEVICE.
constexpr std::string_view kConfigLines[] = {
    "DEVICE=C:\\DOS\\HIMEM.SYS",  "FILES=40",      "BUFFERS=20,0",
    "DEVICEHIGH=C:\\MOUSE.SYS",   "DOS=HIGH,UMB",  "LASTDRIVE=Z",
    "REM start-up files",         "DEVICE=C:\\DOS\\EMM386.EXE RAM",
    "STACKS=9,256",               "SHELL=C:\\COMMAND.COM /P /E:1024",
};

// One window on the text, its lines sized as the file reader sizes them
// (one position more than their text).
EditWindow& BuildText(EditorState& ed) {
  EditWindow* w = CreateWindow(ed, 2, 24, 1, 1, "C:\\CONFIG.SYS");
  w->next = w->prev = w;
  ed.firstWindow = ed.currentWindow = w;
  TextLine* last = w->topLine;
  std::memcpy(last->text.get() + 1, "REM", 3);
  for (int i = 1; i < kLines; ++i) {
    const std::string_view text = kConfigLines[i % 10];
    TextLine* line = MakeLineOfSize(ed, static_cast<int>(text.size()) + 2);
    std::memcpy(line->text.get() + 1, text.data(), text.size());
    InsertLineAfter(*last, *line);
    last = line;
  }
  return *w;
}

class NoQuestions : public ReplaceDialog {
 public:
  bool Aborted() override {
    ++polls;
    return false;
  }
  void ShowSearching() override {}
  void ShowWorking() override {}
  std::uint8_t AskReplace(Column, Column) override { return kAnswerYes; }
  long long polls = 0;
};

void BM_ReplaceAllDeviceByDriver(benchmark::State& state) {
  EditorState ed;
  EditWindow& w = BuildText(ed);
  const SearchOptions options = ParseSearchOptions("GN");
  bool forth = true;
  for (auto _ : state) {
    // Back and forth, so that every pass replaces the same 300,000 words.
    GoTextStart(ed);
    NoQuestions dialog;
    ReplaceFromCursor(ed, forth ? "DEVICE" : "DRIVER", forth ? "DRIVER" : "DEVICE", options, dialog);
    benchmark::DoNotOptimize(dialog.polls);
    forth = !forth;
  }
  benchmark::DoNotOptimize(w.modified);
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["occurrences"] = 300000;
}
BENCHMARK(BM_ReplaceAllDeviceByDriver)->Unit(benchmark::kMillisecond);

void BM_FindAbsentText(benchmark::State& state) {
  EditorState ed;
  ed.reporter = [](int) {};
  BuildText(ed);
  const SearchOptions options = ParseSearchOptions("");
  for (auto _ : state) {
    GoTextStart(ed);
    NoQuestions progress;
    benchmark::DoNotOptimize(FindFromCursor(ed, "NETWORK.SYS", options, progress).line);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.SetBytesProcessed(state.iterations() * 19800000LL);
}
BENCHMARK(BM_FindAbsentText)->Unit(benchmark::kMillisecond);

}  // namespace
