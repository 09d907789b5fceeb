// The host's screen work per frame: the diff and the ANSI bytes of the
// editor's everyday changes (a typed character, a Down that scrolls, each
// with the status row held back or not; the final screen after a burst of
// Downs), the two screens of a start on a cleared terminal, and a poll that
// finds nothing new. The bytes each key sends are
// reported as counters.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "pc/terminal/frame_diff.h"
#include "pc/terminal/screen_presenter.h"
#include "pc/terminal/terminal_encoder.h"

namespace {

using namespace pc;

constexpr std::uint8_t kText = 0x1E;
constexpr std::uint8_t kStatus = 0x38;

void Put(Video& video, int column, int row, std::string_view text, std::uint8_t attribute = kText) {
  for (char c : text) video.At(column++, row) = Cell{static_cast<std::uint8_t>(c), attribute};
}

// Line n of a file of start-up lines.
std::string FileLine(int n) {
  static constexpr const char* kLines[] = {
      "DEVICE=C:\\DOS\\HIMEM.SYS",      "DOS=HIGH,UMB", "FILES=40",
      "DEVICEHIGH=C:\\DOS\\ANSI.SYS",   "BUFFERS=20",   "SET PATH=C:\\DOS;C:\\WINDOWS",
      "LH C:\\MOUSE\\MOUSE.COM /Q",     "REM",
  };
  return std::string(kLines[(n * 5) % 8]) + " " + std::to_string(n);
}

// The editor on a file of start-up lines, its first line at the top.
void PaintEditor(Video& video, int firstLine) {
  for (Cell& cell : video.Cells()) cell = Cell{' ', kText};
  for (int column = 1; column <= kScreenColumns; ++column) {
    video.At(column, 1) = Cell{' ', 0x0F};
    video.At(column, 2) = Cell{' ', kStatus};
  }
  Put(video, 2, 2, "CONFIG.SYS", kStatus);
  Put(video, 18, 2, "Line " + std::to_string(firstLine + 22), kStatus);
  Put(video, 29, 2, "Col 1", kStatus);
  Put(video, 39, 2, "Insert", kStatus);
  Put(video, 67, 2, "F1=Brief Help", kStatus);
  for (int row = 3; row <= kScreenRows; ++row) Put(video, 1, row, FileLine(firstLine + row - 3));
  video.SetCursor(1, kScreenRows);
}

// The editor's screen on a terminal that has shown it once, as the host
// keeps it, one key every 25 ms, and the bytes of the frames since. With
// its status row marked, the frames hold the row back as the host does, and
// a held row is sent when it falls due before the next key.
struct Session {
  static constexpr std::int64_t kKeyPaceMs = 25;

  Video video;
  TerminalTraits traits;
  ScreenPresenter presenter;
  std::int64_t nowMs = 0;
  std::size_t bytes = 0;
  std::int64_t frames = 0;

  explicit Session(bool statusMarked) {
    PaintEditor(video, 1);
    if (statusMarked) video.SetStatusRows(RowSet{}.set(1));
    Present();
    bytes = 0;
  }
  void Present() {
    bytes += presenter.Frame(video, traits, nowMs, true).size();
    video.ClearScrolls();
  }
  // A frame: the change to video memory, unmeasured when paused, then the present.
  template <typename Change>
  void Frame(benchmark::State& benchmarkState, bool pauseChange, Change change) {
    const std::int64_t keyMs = nowMs + kKeyPaceMs;
    if (std::optional<std::int64_t> due = presenter.HeldRowsDueMs(); due && *due <= keyMs) {
      nowMs = *due;
      Present();
    }
    nowMs = keyMs;
    if (pauseChange) benchmarkState.PauseTiming();
    change(video, frames);
    if (pauseChange) benchmarkState.ResumeTiming();
    Present();
    ++frames;
  }
  void Report(benchmark::State& benchmarkState, const char* counter) const {
    benchmarkState.counters[counter] = static_cast<double>(bytes) / static_cast<double>(frames);
  }
};

// Argument 1: the status row is marked (held back while keys come); 0: every frame whole.
void TypedCharacter(benchmark::State& state) {
  Session session(state.range(0) != 0);
  for (auto _ : state) {
    // In insert mode at column 1: the row moves right, the column number
    // changes; after 60 keys the line starts again (one frame in 60 puts
    // the row and the number back).
    session.Frame(state, false, [](Video& video, std::int64_t frame) {
      int n = static_cast<int>(frame % 60);
      if (n == 0) PaintEditor(video, 1);
      Put(video, 1, 3, std::string(static_cast<std::size_t>(n + 1), 'x') + FileLine(1));
      Put(video, 33, 2, std::to_string(n + 2) + " ", kStatus);
      video.SetCursor(n + 2, 3);
    });
  }
  session.Report(state, "bytes_per_key");
}
BENCHMARK(TypedCharacter)->Arg(0)->Arg(1);

void DownThatScrolls(benchmark::State& state) {
  Session session(state.range(0) != 0);
  for (auto _ : state) {
    session.Frame(state, false, [](Video& video, std::int64_t frame) {
      video.ScrollUp(1, 3, 80, 25, kText);
      PaintEditor(video, static_cast<int>(frame) + 2);
    });
  }
  session.Report(state, "bytes_per_key");
}
BENCHMARK(DownThatScrolls)->Arg(0)->Arg(1);

// 500 Downs handled while keys were waiting, then one frame.
void FinalScreenAfterABurst(benchmark::State& state) {
  Session session(true);
  for (auto _ : state) {
    session.Frame(state, true, [](Video& video, std::int64_t frame) {
      for (int i = 0; i < 500; ++i) video.ScrollUp(1, 3, 80, 25, kText);
      PaintEditor(video, static_cast<int>(frame + 1) * 500 + 1);
    });
  }
  session.Report(state, "bytes_per_burst");
}
BENCHMARK(FinalScreenAfterABurst);

// The editor's two screens of a start on a terminal just cleared: the one
// while the file is read (an empty window), then the one with the text.
void StartScreens(benchmark::State& state) {
  Video reading;
  PaintEditor(reading, 1);
  for (int row = 3; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) reading.At(column, row) = Cell{' ', kText};
  reading.SetCursor(1, 3);
  Video text;
  PaintEditor(text, 1);
  text.SetCursor(1, 3);
  const TerminalTraits traits;
  TerminalState cleared;
  cleared.cursorKnown = true;
  cleared.column = cleared.row = 1;
  cleared.regionTop = 1;
  cleared.regionBottom = kScreenRows;
  std::size_t bytes = 0;
  for (auto _ : state) {
    ScreenPresenter presenter;
    presenter.Forget(cleared);
    bytes = presenter.Frame(reading, traits, 0, true).size();
    bytes += presenter.Frame(text, traits, 0, true).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(StartScreens);

// A poll of a busy program that finds the screen as shown: the check alone.
void UnchangedScreenCheck(benchmark::State& state) {
  Video video;
  PaintEditor(video, 1);
  ShownScreen shown;
  shown.cells = video.Cells();
  for (auto _ : state) benchmark::DoNotOptimize(shown.Matches(video.Cells()));
}
BENCHMARK(UnchangedScreenCheck);

}  // namespace
