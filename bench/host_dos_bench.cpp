// The host DOS layer under the program's own file work, beside the host's
// plain copy of the same bytes in the same run: a switch of a pair of
// 20 MB stored files (the switcher's stamped copy, 3,200-byte DOS reads and
// writes), the editor's load pattern of 2,048-byte sequential reads, a
// save in 2,048-byte writes, and what one open costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/files/dos_files.h"
#include "pc/host/host_dos.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStoredFileSize = 20 * 1024 * 1024;

// A drive with a stored pair of 20 MB files and live files to replace.
class BenchDrive {
 public:
  BenchDrive() {
    std::string pattern = (fs::temp_directory_path() / "bootflip-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    root_ = pattern;
    fs::create_directories(root_ / "BOOTFLIP");
    std::string line = "DEVICEHIGH=C:\\DOS\\EMM386.EXE NOEMS RAM I=B000-B7FF\r\n";
    std::string content;
    while (content.size() < kStoredFileSize) content += line;
    content.resize(kStoredFileSize);
    for (const char* name : {"BOOTFLIP/CONFIG.A", "BOOTFLIP/AUTOEXEC.A", "CONFIG.SYS", "AUTOEXEC.BAT"}) {
      std::ofstream out(root_ / name, std::ios::binary);
      out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
  }
  ~BenchDrive() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

BenchDrive& Drive() {
  static BenchDrive drive;
  return drive;
}

void SwitchThroughHostDos(benchmark::State& state) {
  pc::HostDos dos(pc::HostDosOptions{Drive().Root(), std::nullopt});
  for (auto _ : state) {
    if (!pc::CopyFileStamped(dos, "\\BOOTFLIP\\CONFIG.A", "\\CONFIG.SYS").Done() ||
        !pc::CopyFileStamped(dos, "\\BOOTFLIP\\AUTOEXEC.A", "\\AUTOEXEC.BAT").Done())
      state.SkipWithError("the switch failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kStoredFileSize);
}
BENCHMARK(SwitchThroughHostDos)->Unit(benchmark::kMillisecond)->UseRealTime();

// One open and close of a stored file: the name resolved against the folder
// and checked to stay inside the drive (every link on the way followed).
void OpenCloseThroughHostDos(benchmark::State& state) {
  pc::HostDos dos(pc::HostDosOptions{Drive().Root(), std::nullopt});
  for (auto _ : state) {
    pc::DosHandle handle = -1;
    if (dos.OpenRead("\\BOOTFLIP\\CONFIG.A", handle) != pc::kDosOk || dos.Close(handle) != pc::kDosOk)
      state.SkipWithError("the open failed");
  }
}
BENCHMARK(OpenCloseThroughHostDos)->Unit(benchmark::kMicrosecond);

// The same two copies as the host copies files (copy_file may copy inside the kernel).
void PlainCopyFile(benchmark::State& state) {
  const fs::path& root = Drive().Root();
  for (auto _ : state) {
    fs::copy_file(root / "BOOTFLIP/CONFIG.A", root / "CONFIG.SYS", fs::copy_options::overwrite_existing);
    fs::copy_file(root / "BOOTFLIP/AUTOEXEC.A", root / "AUTOEXEC.BAT", fs::copy_options::overwrite_existing);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kStoredFileSize);
}
BENCHMARK(PlainCopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same two copies as a read/write loop with 128 KiB blocks, as cp does
// without kernel copying.
void PlainReadWriteCopy(benchmark::State& state) {
  const fs::path& root = Drive().Root();
  std::vector<char> block(128 * 1024);
  for (auto _ : state) {
    for (auto [from, to] : {std::pair{"BOOTFLIP/CONFIG.A", "CONFIG.SYS"}, {"BOOTFLIP/AUTOEXEC.A", "AUTOEXEC.BAT"}}) {
      int in = open((root / from).c_str(), O_RDONLY);
      int out = open((root / to).c_str(), O_WRONLY | O_TRUNC);
      for (ssize_t n; (n = read(in, block.data(), block.size())) > 0;)
        if (write(out, block.data(), static_cast<std::size_t>(n)) != n) state.SkipWithError("write failed");
      close(in);
      close(out);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kStoredFileSize);
}
BENCHMARK(PlainReadWriteCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's load: one stored file in 2,048-byte DOS reads.
void EditorReadsThroughHostDos(benchmark::State& state) {
  pc::HostDos dos(pc::HostDosOptions{Drive().Root(), std::nullopt});
  std::vector<char> buffer(2048);
  std::int64_t reads = 0;
  for (auto _ : state) {
    pc::DosHandle handle = -1;
    dos.Open("\\BOOTFLIP\\CONFIG.A", handle);
    std::uint16_t got = 0;
    do {
      dos.Read(handle, buffer.data(), 2048, got);
      ++reads;
      benchmark::DoNotOptimize(buffer.data());
    } while (got > 0);
    dos.Close(handle);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kStoredFileSize);
  state.counters["ns_per_read"] = benchmark::Counter(static_cast<double>(reads),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EditorReadsThroughHostDos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's save: a 20 MB file created and written in 2,048-byte DOS writes.
void EditorWritesThroughHostDos(benchmark::State& state) {
  pc::HostDos dos(pc::HostDosOptions{Drive().Root(), std::nullopt});
  std::vector<char> buffer(2048, 'x');
  for (auto _ : state) {
    pc::DosHandle handle = -1;
    dos.Create("\\SAVED.TXT", handle);
    std::uint16_t written = 0;
    for (std::size_t at = 0; at < kStoredFileSize; at += buffer.size())
      dos.Write(handle, buffer.data(), static_cast<std::uint16_t>(buffer.size()), written);
    dos.Close(handle);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kStoredFileSize);
}
BENCHMARK(EditorWritesThroughHostDos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
