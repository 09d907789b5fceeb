// --check of every configuration on a host folder: 100 pairs of 200-line
// CONFIG and AUTOEXEC files, and nine pairs of 60 lines, about the size of
// the real files (no list, so every pair is found and checked), their lines
// naming drivers and programs that are there and some that are not.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "pc/host/host_dos.h"
#include "switcher/check_commands.h"

namespace {

namespace fs = std::filesystem;

// Builds a throwaway folder laid out as the drive's root and removes it again, so each benchmark
// run starts from files it wrote itself.
class CheckDrive {
 public:
  CheckDrive(int pairs, int lines) {
    // mkdtemp overwrites the six X characters in place, so pattern must be writable and afterwards
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "bootflip-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    root_ = pattern;
    fs::create_directories(root_ / "BOOTFLIP");
    fs::create_directories(root_ / "DOS");
    // Only DRV0.SYS to DRV19.SYS exist; any higher number in a start-up line names a missing
    // driver.
    for (int n = 0; n < 20; ++n) Write("DOS/DRV" + std::to_string(n) + ".SYS", "driver\r\n");
    for (int pair = 0; pair < pairs; ++pair) {
      // Two digits with a leading zero: pair 7 gives 107 and then 07. Pair 100 would give 00 again
      // and overwrite pair 0, so pairs must not exceed 100.
      std::string extension = std::to_string(100 + pair).substr(1);
      std::string config = "REM configuration " + extension + "\r\nFILES=40\r\nBUFFERS=30,0\r\n[MENU]\r\n";
      std::string autoexec = "@ECHO OFF\r\nPATH C:\\DOS;C:\\UTIL\r\nSET TEMP=C:\\TEMP\r\n";
      // Counting starts at 4 because config already holds four lines.
      for (int line = 4; line < lines; ++line) {
        config += "DEVICEHIGH /L:1 =C:\\DOS\\DRV" + std::to_string(line % 25) + ".SYS /V\r\n";
        // Even lines load a driver numbered 0 to 22, of which 20 to 22 are missing; odd lines name
        // TOOL0.EXE to TOOL6.EXE, none of which is ever written.
        autoexec += line % 2 == 0 ? "LH C:\\DOS\\DRV" + std::to_string(line % 23) + ".SYS /Q\r\n"
                                  : "TOOL" + std::to_string(line % 7) + ".EXE /X\r\n";
      }
      Write("BOOTFLIP/CONFIG." + extension, config);
      Write("BOOTFLIP/AUTOEXEC." + extension, autoexec);
    }
    Write("CONFIG.SYS", "FILES=40\r\n");
    Write("AUTOEXEC.BAT", "@ECHO OFF\r\n");
  }
  ~CheckDrive() {
    std::error_code ignored;
    // The error_code form reports failure without throwing, which a destructor must not do.
    fs::remove_all(root_, ignored);
  }
  const fs::path& Root() const { return root_; }

 private:
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream out(root_ / relative, std::ios::binary);
    out << text;
  }
  fs::path root_;
};

void BM_CheckEverything(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  CheckDrive drive(pairs, lines);
  std::size_t findings = 0;
  // The first callback counts its calls and the second drops its text, so no printing is timed.
  switcher::ScriptOutput out{[&](std::string_view) { ++findings; }, [](std::string_view) {}};
  for (auto _ : state) {
    // A new HostDos for each iteration keeps state held in one from helping the next; its
    // construction is part of the measured time.
    pc::HostDos dos(pc::HostDosOptions{drive.Root(), std::nullopt, 20});
    // Reset each time, so the counter reports one check and not the sum over the iterations.
    findings = 0;
    int status = switcher::RunLookCommand(dos, {switcher::LookCommand::Kind::kCheck, {}, {}}, out);
    benchmark::DoNotOptimize(status);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["lines"] = 2.0 * pairs * lines;
}
BENCHMARK(BM_CheckEverything)->Args({100, 200})->Args({9, 60})->Unit(benchmark::kMillisecond);

}  // namespace

