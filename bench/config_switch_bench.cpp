// A whole switch on a host folder (save-back check, journal written and
// flushed, both live files replaced, menu file, journal erased and flushed)
// beside the journal's own part alone: what crash consistency costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "pc/host/host_dos.h"
#include "pc/host/host_machine.h"
#include "switcher/config_install.h"
#include "switcher/menu_file_io.h"
#include "switcher/switch_journal.h"

namespace {

namespace fs = std::filesystem;

// Two configurations with stored files of the given size, configuration 1 live.
class SwitchDrive {
 public:
  // The folder and stored files come first, then the DOS rooted there, then the menu file, which
  // is written through that DOS.
  explicit SwitchDrive(std::size_t size) {
    std::string pattern = (fs::temp_directory_path() / "bootflip-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    root_ = pattern;
    fs::create_directories(root_ / "BOOTFLIP");
    list.count = 2;
    list.current = 1;
    // The second string is the extension of the stored pair: CONFIG.ONE and AUTOEXEC.ONE here.
    list.Entry(1) = {"One", "ONE"};
    list.Entry(2) = {"Two", "TWO"};
    for (const char* ext : {"ONE", "TWO"})
      for (const char* stem : {"CONFIG.", "AUTOEXEC."}) Write(std::string("BOOTFLIP/") + stem + ext, size);
    dos = std::make_unique<pc::HostDos>(pc::HostDosOptions{root_, std::nullopt, 20});
    switcher::WriteMenuFile(*dos, "\\BOOTFLIP\\", list, 1);
    // Neither live file exists when the first switch starts; later switches find the pair left by
    // the one before. Removing a file that is absent returns false and does not throw.
    for (const char* live : {"CONFIG.SYS", "AUTOEXEC.BAT"}) fs::remove(root_ / live);
  }
  ~SwitchDrive() {
    // Members outlive the destructor's body, so without this reset the DOS would still exist while
    // its root folder is being deleted.
    dos.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  switcher::ConfigMenu list;
  std::unique_ptr<pc::HostDos> dos;

 private:
  void Write(const std::string& relative, std::size_t size) {
    std::ofstream out(root_ / relative, std::ios::binary);
    std::string line = "REM a line of a start-up file\r\n";
    // Whole lines of 31 bytes are written until the size is reached, so a file may run up to 30
    // bytes over: 4,096 asked for gives 133 lines, 4,123 bytes. Size 0 gives an empty file.
    for (std::size_t written = 0; written < size; written += line.size()) out << line;
  }
  fs::path root_;
};

void BM_Switch(benchmark::State& state) {
  SwitchDrive drive(static_cast<std::size_t>(state.range(0)));
  // Machine and installer are built on the drive's DOS; declared after the drive, they are
  // destroyed before it.
  pc::HostMachine machine(*drive.dos);
  switcher::ConfigInstaller installer(*drive.dos, machine, "\\BOOTFLIP\\", "\\", [](std::string_view) {});
  for (auto _ : state) {
    // Alternating between 2 and 1 makes every iteration a change of configuration, never a
    // reinstall of the current one.
    int item = drive.list.current == 1 ? 2 : 1;
    if (!installer.Install(drive.list, item, {}).installed) state.SkipWithError("switch failed");
    // The next iteration chooses its item from this field, so it has to follow each switch.
    drive.list.current = static_cast<std::int16_t>(item);
  }
  // Two files per switch, counted at the requested size without the overrun of the last line.
  state.SetBytesProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(BM_Switch)->Arg(4 << 10)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void BM_JournalWrittenAndErased(benchmark::State& state) {
  SwitchDrive drive(1024);
  for (auto _ : state) {
    switcher::WriteJournal(*drive.dos, "\\BOOTFLIP\\", {2, "TWO"});
    // Erasing within the same iteration means the next write does not start with this journal
    // still in place; the time reported covers both steps.
    switcher::EraseJournal(*drive.dos, "\\BOOTFLIP\\");
  }
}
BENCHMARK(BM_JournalWrittenAndErased)->Unit(benchmark::kMillisecond);

}  // namespace
