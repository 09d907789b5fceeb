// Speed of loading a large CR LF file into a text and writing it back: a
// 1,000,000-line start-up-like file of 19 MB, through the virtual PC's DOS
// (the fault injector over a host folder) and through the host DOS alone.
// The keyboard has no keys, so the polls while reading and writing cost
// what a poll costs. A save's counter "written" is the bytes the process
// wrote per save (the kernel's count, /proc/self/io wchar), next to the
// file's 19,000,001 bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/io/editor.h"
#include "editor/io/screen.h"
#include "editor/io/text_loading.h"
#include "editor/io/text_saving.h"
#include "editor/store/window_list.h"
#include "no_keys.h"
#include "pc/host/host_dos.h"
#include "pc/virtual/virtual_pc.h"

namespace {

using namespace editor;

constexpr int kLines = 1000000;
constexpr char kName[] = "C:\\BIG.SYS";

// 1,000,000 lines of 17 characters and CR LF: 19,000,000 bytes.
std::string BigFile() {
  std::string bytes;
  bytes.reserve(19000000);
  char line[32];
  for (int i = 0; i < kLines; ++i) {
    std::snprintf(line, sizeof line, "DEVICE=C:\\X%06d\r\n", i);
    bytes += line;
  }
  return bytes;
}

// An editor over a DOS whose drive holds the big file; one window.
struct Rig {
  explicit Rig(bool hostDos) {
    vpc.WriteFile("BIG.SYS", BigFile());
    if (hostDos) host = std::make_unique<pc::HostDos>(pc::HostDosOptions{vpc.Root(), std::nullopt});
    pcParts = std::make_unique<pc::Pc>(pc::Pc{hostDos ? static_cast<pc::Dos&>(*host) : vpc.pc().dos, vpc.clock, keys,
                                               vpc.video, vpc.speaker, vpc.machine});
    editor = std::make_unique<Editor>(*pcParts, SwitcherValues{});
    SetupVideo(*editor);
    OpenOnlyWindow(editor->store, 2, 24, kNoName);
  }
  // The window empty again, for the next load.
  void Empty() {
    EditWindow& w = *editor->store.currentWindow;
    FreeText(editor->store, w);
    StartEmptyText(editor->store, w);
    w.fileName = kNoName;
  }
  void Load() { LoadFile(*editor, kName); }

  pc::VirtualPc vpc;
  bench::NoKeys keys;
  std::unique_ptr<pc::HostDos> host;
  std::unique_ptr<pc::Pc> pcParts;
  std::unique_ptr<Editor> editor;
};

void Load(benchmark::State& state, bool hostDos) {
  Rig rig(hostDos);
  for (auto _ : state) {
    rig.Load();
    state.PauseTiming();
    rig.Empty();
    state.ResumeTiming();
  }
  if (rig.editor->store.errorFlag) state.SkipWithError("the load failed");
  state.SetBytesProcessed(state.iterations() * 19000000);
}

// Bytes the process has written so far; 0 where the kernel does not say.
std::int64_t BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

void Save(benchmark::State& state, bool hostDos) {
  Rig rig(hostDos);
  rig.Load();
  std::int64_t written = 0;
  for (auto _ : state) {
    rig.editor->store.currentWindow->modified = true;
    const std::int64_t before = BytesWritten();
    WriteText(*rig.editor, kName, false);
    written += BytesWritten() - before;
  }
  state.counters["written"] = benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations()));
  if (rig.editor->store.errorFlag || rig.vpc.ReadFile("BIG.SYS").size() != 19000001) {
    state.SkipWithError("the save failed");
  }
  state.SetBytesProcessed(state.iterations() * 19000001);
}

void BM_LoadVirtualDos(benchmark::State& state) { Load(state, false); }
void BM_SaveVirtualDos(benchmark::State& state) { Save(state, false); }
void BM_LoadHostDos(benchmark::State& state) { Load(state, true); }
void BM_SaveHostDos(benchmark::State& state) { Save(state, true); }

BENCHMARK(BM_LoadVirtualDos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveVirtualDos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadHostDos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveHostDos)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
