// Speed of Find and Replace over a large start-up file: a global replace
// without asking of DEVICE by DRIVER in a 1,000,000-line CONFIG-like text
// (about 19 MB, 300,000 occurrences), also on the editors' test file that
// bench_editors.py times, and a Find of a text that is not there, across
// the whole text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/find_text.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/find_replace.h"
#include "config_text.h"
#include "config_window.h"
#include "editor/io/idle_update.h"
#include "editor/commands/search_options.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"

namespace {

using namespace editor;

constexpr int kLines = 1000000;

// The lines of the editors' test file (what bench_editors.py times), from
// its second on: the first line of the built text is REM.
std::string_view TestFileLine(int i) {
  static const std::string bytes = bench::ConfigText().Make(kLines);
  static const std::vector<std::string_view> lines = [] {
    std::vector<std::string_view> split;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
      split.emplace_back(bytes.data() + at, end - at);
    }
    return split;
  }();
  return lines[static_cast<std::size_t>(i)];
}

// Lines that begin with the word: each pass must have replaced all of them.
int LinesStartingWith(const EditorState& ed, std::string_view word) {
  int n = 0;
  for (const TextLine* p = FirstLineOf(*ed.currentWindow); p != nullptr; p = p->next) {
    if (std::memcmp(p->text.get() + 1, word.data(), word.size()) == 0) ++n;
  }
  return n;
}

void CheckReplaced(benchmark::State& state, const EditorState& ed, bool forth, int occurrences) {
  if (LinesStartingWith(ed, forth ? "DEVICE" : "DRIVER") != occurrences) {
    state.SkipWithError("not every occurrence replaced");
  }
  state.counters["occurrences"] = occurrences;
}

class NoQuestions : public ReplaceDialog {
 public:
  bool AbortRequested() override {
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
  EditWindow& w = bench::OpenOnConfigText(ed, kLines);
  const int occurrences = LinesStartingWith(ed, "DEVICE");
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
  CheckReplaced(state, ed, forth, occurrences);
  benchmark::DoNotOptimize(w.modified);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReplaceAllDeviceByDriver)->Unit(benchmark::kMillisecond);

void BM_FindAbsentText(benchmark::State& state) {
  EditorState ed;
  ed.reporter = [](int) {};
  bench::OpenOnConfigText(ed, kLines);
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

using bench::SessionOnConfigText;

// The commands as the editor runs them on a virtual PC (Find next repeating
// them, so that no prompt is shown): the keyboard polled once per line, the
// progress messages on the message line.
//
// Global replaces without asking through Find next, DEVICE by DRIVER and
// back on alternate passes, each followed by the line count of the editor's
// idle work when countLines. Returns whether the next pass would replace
// DEVICE.
bool ReplaceBackAndForth(benchmark::State& state, SessionOnConfigText& text, const char* options, bool countLines) {
  // Keeps the scripted keyboard from ending the run; nothing waits for it.
  text.KeyAfter(1LL << 50);
  CommandState& commands = text.Session().commands;
  commands.searchOptions = options;
  commands.longCommandKind = kLastReplace;
  bool forth = true;
  for (auto _ : state) {
    commands.searchText = forth ? "DEVICE" : "DRIVER";
    commands.replaceText = forth ? "DRIVER" : "DEVICE";
    FindNext(text.Session());
    if (countLines) CountLineNumbers(text.Session().editor);
    forth = !forth;
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  return forth;
}

// Options GN, or GNB from the text's end: the cursor walks from one match
// to the next, so backwards costs what forwards does.
void BM_ReplaceAllCommand(benchmark::State& state) {
  SessionOnConfigText text(kLines);
  const int occurrences = LinesStartingWith(text.Store(), "DEVICE");
  const bool forth = ReplaceBackAndForth(state, text, state.range(0) != 0 ? "GNB" : "GN", false);
  CheckReplaced(state, text.Store(), forth, occurrences);
}
BENCHMARK(BM_ReplaceAllCommand)->ArgName("backwards")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Lines holding the word anywhere.
int LinesContaining(const EditorState& ed, std::string_view word) {
  int n = 0;
  for (const TextLine* p = FirstLineOf(*ed.currentWindow); p != nullptr; p = p->next) {
    const std::string_view text(reinterpret_cast<const char*>(p->text.get()) + 1, LineLength(*p));
    if (text.find(word) != std::string_view::npos) ++n;
  }
  return n;
}

// The command on the text bench_editors.py times (DEVICE about 300,000
// times, D common in its other words), then the line count the editor's
// idle work makes once the cursor has moved to the last occurrence.
void BM_ReplaceAllCommandOnTheTestFile(benchmark::State& state) {
  SessionOnConfigText text(kLines, TestFileLine);
  const bool forth = ReplaceBackAndForth(state, text, "GN", true);
  if (LinesContaining(text.Store(), forth ? "DRIVER" : "DEVICE") != 0) state.SkipWithError("an occurrence was left");
}
BENCHMARK(BM_ReplaceAllCommandOnTheTestFile)->Unit(benchmark::kMillisecond);

void BM_FindAbsentTextCommand(benchmark::State& state) {
  SessionOnConfigText text(kLines);
  CommandState& commands = text.Session().commands;
  commands.searchText = "NETWORK.SYS";
  commands.searchOptions = "G";
  commands.longCommandKind = kLastFind;
  for (auto _ : state) {
    text.KeyAfter(2LL * kLines * 10);  // for "Not found"
    FindNext(text.Session());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FindAbsentTextCommand)->Unit(benchmark::kMillisecond);

}  // namespace
