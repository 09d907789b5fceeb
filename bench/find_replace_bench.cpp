// Speed of Find and Replace over a large start-up file: a global replace
// without asking of DEVICE by DRIVER in a 1,000,000-line CONFIG-like text
// (about 19 MB, 300,000 occurrences), and a Find of a text that is not
// there, across the whole text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

#include "editor/commands/find_text.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/find_replace.h"
#include "editor/io/critical_error.h"
#include "editor/io/screen.h"
#include "editor/commands/search_options.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"
#include "pc/virtual_pc.h"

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

// The commands as the editor runs them on a virtual PC (Find next repeating
// them, so that no prompt is shown): the keyboard polled once per line, the
// progress messages on the message line.
class SessionOnText {
 public:
  SessionOnText() : session_(vpc_.pc(), critical_, {}) {
    SetupVideo(session_.editor);
    EditorState& ed = session_.editor.store;
    EditWindow& w = BuildText(ed);
    ed.fileWindowCount = 1;
    w.fileName = "C:\\CONFIG.SYS";
  }
  // A key that comes after the given time: far enough that no search sees
  // it (each line's poll lets 10 ms pass), near enough that a message waiting
  // for it does not wait long.
  void KeyAfter(std::int64_t milliseconds) { vpc_.keyboard.PressAt(vpc_.clock.Milliseconds() + milliseconds, "Esc"); }
  EditorSession& Session() { return session_; }
  EditorState& Store() { return session_.editor.store; }

 private:
  pc::VirtualPc vpc_;
  CriticalErrorRecord critical_;
  EditorSession session_;
};

// Options GN, or GNB from the text's end: the cursor walks from one match
// to the next, so backwards costs what forwards does.
void BM_ReplaceAllCommand(benchmark::State& state) {
  SessionOnText text;
  // Keeps the scripted keyboard from ending the run; nothing waits for it.
  text.KeyAfter(1LL << 50);
  CommandState& commands = text.Session().commands;
  const int occurrences = LinesStartingWith(text.Store(), "DEVICE");
  commands.searchOptions = state.range(0) != 0 ? "GNB" : "GN";
  commands.longCommandKind = kLastReplace;
  bool forth = true;
  for (auto _ : state) {
    commands.searchText = forth ? "DEVICE" : "DRIVER";
    commands.replaceText = forth ? "DRIVER" : "DEVICE";
    FindNext(text.Session());
    forth = !forth;
  }
  CheckReplaced(state, text.Store(), forth, occurrences);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReplaceAllCommand)->ArgName("backwards")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindAbsentTextCommand(benchmark::State& state) {
  SessionOnText text;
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
