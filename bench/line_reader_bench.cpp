// Time of finding the lines of the editors' test file (1,000,000 lines,
// 19,114,707 bytes with CR LF) in its 2048-byte blocks, without making
// them: the blocks come from memory and the sink only counts the pieces.
// The same lines with LF alone as the second case.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "config_text.h"
#include "editor/io/line_reader.h"

namespace {

using namespace editor;

constexpr int kLines = 1000000;

void ReadLines(benchmark::State& state, const std::string& bytes, LineEnd lineEnd) {
  FileBuffer buffer{};
  std::size_t pieces = 0;
  for (auto _ : state) {
    std::size_t at = 0;
    pieces = 0;
    const PieceReadResult result = ReadPieces(
        buffer, lineEnd,
        [&](std::uint8_t* into, int count) {
          const std::size_t n = std::min(bytes.size() - at, static_cast<std::size_t>(count));
          std::memcpy(into, bytes.data() + at, n);
          at += n;
          return static_cast<int>(n);
        },
        [] { return true; },
        [&](std::span<const LinePiece> got) {
          pieces += got.size();
          return got.size();
        });
    benchmark::DoNotOptimize(result);
  }
  if (pieces != kLines) state.SkipWithError("the lines came out wrong");
  state.counters["per_line"] =
      benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_FindLinesCrLf(benchmark::State& state) {
  static const std::string bytes = bench::ConfigText().Make(kLines);
  ReadLines(state, bytes, LineEnd::kCrLf);
}
BENCHMARK(BM_FindLinesCrLf)->Unit(benchmark::kMillisecond);

void BM_FindLinesLf(benchmark::State& state) {
  static const std::string bytes = [] {
    std::string text = bench::ConfigText().Make(kLines);
    std::erase(text, '\r');
    return text;
  }();
  ReadLines(state, bytes, LineEnd::kLf);
}
BENCHMARK(BM_FindLinesLf)->Unit(benchmark::kMillisecond);

}  // namespace
