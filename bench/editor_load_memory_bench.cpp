// Time and real memory of opening the editors' test file: 1,000,000
// CONFIG.SYS- and AUTOEXEC-like lines with CR LF (the bytes of
// bench/editors/make_config_text.py, 19,114,707 bytes), loaded with LoadFile
// through the host DOS into a fresh editor each time. Reports the resident
// memory the load added (VmRSS after minus before, which is what the text
// store's lines occupy for real; the largest of the runs, since memory a
// run freed may serve the next) beside what the memory budget accounts and
// what the packed lines take of the store's packed area. The pages are made
// resident ahead by the store's page-filling thread: wall time is the figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "config_text.h"
#include "editor/io/editor.h"
#include "editor/io/screen.h"
#include "editor/io/text_loading.h"
#include "editor/store/window_list.h"
#include "no_keys.h"
#include "pc/host/host_dos.h"
#include "pc/virtual/virtual_pc.h"

namespace {

using namespace editor;

constexpr int kLines = 1000000;
constexpr char kName[] = "C:\\CONFIG.SYS";

// Resident memory of this process, in bytes.
std::size_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  std::size_t kb = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> kb;
      break;
    }
  }
  return kb * 1024;
}

// A drive holding the test file, with the host DOS over it.
struct Drive {
  Drive() {
    bytes = bench::ConfigText().Make(kLines);
    vpc.WriteFile("CONFIG.SYS", bytes);
    host = std::make_unique<pc::HostDos>(pc::HostDosOptions{vpc.Root(), std::nullopt});
    parts = std::make_unique<pc::Pc>(pc::Pc{*host, vpc.clock, keys, vpc.video, vpc.speaker, vpc.machine});
  }
  pc::VirtualPc vpc;
  std::string bytes;
  bench::NoKeys keys;
  std::unique_ptr<pc::HostDos> host;
  std::unique_ptr<pc::Pc> parts;
};

// One fresh editor with one window, as the program starts.
std::unique_ptr<Editor> FreshEditor(Drive& drive) {
  auto editor = std::make_unique<Editor>(*drive.parts, SwitcherValues{});
  SetupVideo(*editor);
  OpenOnlyWindow(editor->store, 2, 24, kNoName);
  return editor;
}

void BM_OpenConfigText(benchmark::State& state) {
  Drive drive;
  std::size_t added = 0;
  std::size_t accounted = 0;
  std::size_t packed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = FreshEditor(drive);
    const std::size_t before = ResidentBytes();
    state.ResumeTiming();
    LoadFile(*editor, kName);
    state.PauseTiming();
    if (editor->store.errorFlag) state.SkipWithError("the load failed");
    added = std::max(added, ResidentBytes() - before);
    accounted = editor->store.budget.BytesInUse();
    packed = editor->store.packed.BytesUsed();
    editor.reset();
    state.ResumeTiming();
  }
  state.counters["resident_MB"] = static_cast<double>(added) / 1e6;
  state.counters["accounted_MB"] = static_cast<double>(accounted) / 1e6;
  state.counters["packed_MB"] = static_cast<double>(packed) / 1e6;
  state.counters["resident_B_per_line"] = static_cast<double>(added) / kLines;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(drive.bytes.size()));
}
BENCHMARK(BM_OpenConfigText)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
