// The host's screen work per frame: the diff and the ANSI bytes of the
// editor's everyday changes (a typed character, a Down that scrolls, the
// final screen after a burst of Downs), and a poll that finds nothing new.
// The bytes each frame sends are reported as counters.
#include <benchmark/benchmark.h>

#include <string>

#include "pc/frame_diff.h"
#include "pc/terminal_encoder.h"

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

// The terminal between frames, as the host keeps it.
struct Host {
  TerminalTraits traits;
  DiffOptions options{true, true, ColourDepth::kSixteen};
  ShownScreen shown;
  TerminalState state;
  std::size_t Present(Video& video) {
    FrameEncoder encoder(traits, video.Cells());
    DiffFrames(shown, video.Cells(), video.Scrolls().Records(), options, video.CursorColumn(), video.CursorRow(),
               CursorLook::kUnderline, encoder);
    std::size_t bytes = encoder.Finish(state).size();
    shown.cells = video.Cells();
    shown.unknown.reset();
    video.ClearScrolls();
    return bytes;
  }
};

void TypedCharacter(benchmark::State& state) {
  Video video;
  PaintEditor(video, 1);
  Host host;
  host.shown.Forget();
  host.Present(video);
  std::size_t bytes = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // In insert mode at column 1: the row moves right, the column number changes.
    int n = static_cast<int>(frames % 60);
    std::string line = std::string(static_cast<std::size_t>(n + 1), 'x') + FileLine(1);
    Put(video, 1, 3, line);
    Put(video, 33, 2, std::to_string(n + 2) + " ", kStatus);
    video.SetCursor(n + 2, 3);
    bytes += host.Present(video);
    if (n == 59) {  // start the line again, outside the measured frames
      state.PauseTiming();
      PaintEditor(video, 1);
      video.SetCursor(1, 3);
      host.Present(video);
      state.ResumeTiming();
    }
    ++frames;
  }
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
BENCHMARK(TypedCharacter);

void DownThatScrolls(benchmark::State& state) {
  Video video;
  int first = 1;
  PaintEditor(video, first);
  Host host;
  host.shown.Forget();
  host.Present(video);
  std::size_t bytes = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    video.ScrollUp(1, 3, 80, 25, kText);
    PaintEditor(video, ++first);
    bytes += host.Present(video);
    ++frames;
  }
  state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
BENCHMARK(DownThatScrolls);

// 500 Downs handled while keys were waiting, then one frame.
void FinalScreenAfterABurst(benchmark::State& state) {
  Video video;
  PaintEditor(video, 1);
  Host host;
  host.shown.Forget();
  host.Present(video);
  std::size_t bytes = 0;
  std::int64_t frames = 0;
  int first = 1;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 500; ++i) video.ScrollUp(1, 3, 80, 25, kText);
    first += 500;
    PaintEditor(video, first);
    state.ResumeTiming();
    bytes += host.Present(video);
    ++frames;
  }
  state.counters["bytes_per_burst"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
BENCHMARK(FinalScreenAfterABurst);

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
