// Time and real memory of opening the editors' test file: 1,000,000
// CONFIG.SYS- and AUTOEXEC-like lines with CR LF (the bytes of
// bench/editors/make_config_text.py, 19,114,707 bytes), loaded with LoadFile
// through the host DOS into a fresh editor each time. Reports the resident
// memory the load added (VmRSS after minus before, which is what the text
// store's lines occupy for real; the largest of the runs, since memory a
// run freed may serve the next) beside what the memory budget accounts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "editor/io/critical_error.h"
#include "editor/io/editor.h"
#include "editor/io/screen.h"
#include "editor/io/text_loading.h"
#include "editor/store/window_list.h"
#include "no_keys.h"
#include "pc/host_dos.h"
#include "pc/virtual_pc.h"

namespace {

using namespace editor;

constexpr int kLines = 1000000;
constexpr char kName[] = "C:\\CONFIG.SYS";

// The generator of make_config_text.py: the same linear congruential
// sequence and choices, so both give the same bytes.
class ConfigText {
 public:
  std::string Make(int lines) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(lines) * 20);
    for (int i = 0; i < lines; ++i) {
      bytes += Line();
      bytes += "\r\n";
    }
    return bytes;
  }

 private:
  static constexpr std::array<const char*, 2> kDrives{"C:", "D:"};
  static constexpr std::array<const char*, 10> kFolders{"DOS",  "WINDOWS", "UTIL", "NET",  "MOUSE",
                                                        "SB16", "CDROM",   "QEMM", "TEMP", "GAMES"};
  static constexpr std::array<const char*, 10> kDrivers{"HIMEM.SYS",   "EMM386.EXE", "SETVER.EXE", "ANSI.SYS",
                                                        "MSCDEX.EXE",  "OAKCDROM.SYS", "CTMOUSE.EXE", "SBCD.SYS",
                                                        "POWER.EXE",   "DISPLAY.SYS"};
  static constexpr std::array<const char*, 10> kWords{"BOOT", "MENU",   "SOUND", "CARD",    "MEMORY",
                                                      "DRIVER", "GAME", "SETUP", "NETWORK", "OLD"};
  static constexpr std::array<const char*, 8> kVariables{"TEMP", "TMP", "BLASTER", "PROMPT",
                                                         "DIRCMD", "COMSPEC", "MOUSE", "LANG"};

  std::uint32_t Below(std::uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }
  template <std::size_t N>
  std::string Pick(const std::array<const char*, N>& from) {
    return from[Below(N)];
  }
  std::string Path() {
    std::string drive = Pick(kDrives);
    return drive + "\\" + Pick(kFolders);
  }
  std::string Line() {
    const std::uint32_t kind = Below(100);
    if (kind < 20) {
      std::string p = Path();
      return "DEVICE=" + p + "\\" + Pick(kDrivers);
    }
    if (kind < 30) return "DEVICEHIGH=" + Pick(kDrivers);
    if (kind < 46) {
      std::string text = "REM";
      const std::uint32_t words = Below(3) + 1;
      for (std::uint32_t i = 0; i < words; ++i) text += " " + Pick(kWords);
      return text;
    }
    if (kind < 58) {
      std::string v = Pick(kVariables);
      return "SET " + v + "=" + Path();
    }
    if (kind < 66) {
      std::string a = Path();
      return "PATH " + a + ";" + Path();
    }
    if (kind < 78) {
      std::string p = Path();
      return "LH " + p + "\\" + Pick(kDrivers).substr(0, 5) + ".COM";
    }
    if (kind < 86) return "FILES=" + std::to_string(20 + Below(40));
    if (kind < 94) return "BUFFERS=" + std::to_string(10 + Below(30));
    return "";
  }

  std::uint32_t state_ = 1989;
};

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
    bytes = ConfigText().Make(kLines);
    vpc.WriteFile("CONFIG.SYS", bytes);
    host = std::make_unique<pc::HostDos>(pc::HostDosOptions{vpc.Root(), std::nullopt});
    parts = std::make_unique<pc::Pc>(pc::Pc{*host, vpc.clock, keys, vpc.video, vpc.speaker, vpc.machine});
    InstallCriticalHandler(critical, parts->dos);
  }
  pc::VirtualPc vpc;
  std::string bytes;
  bench::NoKeys keys;
  std::unique_ptr<pc::HostDos> host;
  std::unique_ptr<pc::Pc> parts;
  CriticalErrorRecord critical;
};

// One fresh editor with one window, as the program starts.
std::unique_ptr<Editor> FreshEditor(Drive& drive) {
  auto editor = std::make_unique<Editor>(*drive.parts, drive.critical, SwitcherValues{});
  SetupVideo(*editor);
  EditWindow* w = CreateWindow(editor->store, 2, 24, 1, 1, kNoName);
  w->next = w->prev = w;
  editor->store.firstWindow = editor->store.currentWindow = w;
  return editor;
}

void BM_OpenConfigText(benchmark::State& state) {
  Drive drive;
  std::size_t added = 0;
  std::size_t accounted = 0;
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
    editor.reset();
    state.ResumeTiming();
  }
  state.counters["resident_MB"] = static_cast<double>(added) / 1e6;
  state.counters["accounted_MB"] = static_cast<double>(accounted) / 1e6;
  state.counters["resident_B_per_line"] = static_cast<double>(added) / kLines;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(drive.bytes.size()));
}
BENCHMARK(BM_OpenConfigText)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
