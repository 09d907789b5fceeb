// The real program killed (SIGKILL) at random moments of `bootflip --switch`
// on a drive with stored files of a few megabytes, each kill followed by a
// normal start (`bootflip --list`, itself sometimes killed first): after the
// start the live files are the installed configuration's pair byte for byte
// (and stamp), every stored file is as it was, and the menu names that
// configuration. The moment is a system call, chosen from a seed:
// BOOTFLIP_KILL_SEED repeats a run, BOOTFLIP_KILL_RUNS sets how many
// (default 40, `make stress-kill` runs thousands). With the journal left
// out of the switch, one run in three or four ends unsettled: 40 runs find
// that fault on all but about two seeds in a million.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "tmux_session.h"
#include "traced_run.h"

namespace e2e {
namespace {

constexpr const char* kExtensions[] = {"STD", "GAM", "NET"};

long Setting(const char* name, long otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : otherwise;
}

long ModificationTime(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_mtime) : -1;
}

// Bytes of every kind, CR LF and Ctrl-Z among them, about size long.
std::string RandomContent(std::mt19937_64& random, std::size_t size) {
  std::string content(size + random() % 4096, '\0');
  for (char& c : content) c = static_cast<char>(random());
  return content;
}

// The menu file of the three configurations with current 1.
std::string MenuFile() {
  std::string record(589, '\0');
  record[0] = 3;
  record[2] = 1;
  const char* descriptions[] = {"Standard", "Games", "Network"};
  for (int i = 0; i < 3; ++i) {
    std::string description = descriptions[i];
    record[4 + 61 * i] = static_cast<char>(description.size());
    record.replace(5 + 61 * i, description.size(), description);
    record[553 + 4 * i] = 3;
    record.replace(554 + 4 * i, 3, kExtensions[i]);
  }
  return record;
}

class KillDrive {
 public:
  explicit KillDrive(std::mt19937_64& random) {
    drive_ = folder_ / "drive";
    for (const char* ext : kExtensions) {
      for (std::string stem : {"CONFIG.", "AUTOEXEC."}) {
        std::string name = "BOOTFLIP/" + stem + ext;
        stored_[name] = RandomContent(random, stem == "CONFIG." ? 2u << 20 : 3u << 20);
        folder_.Write("drive/" + name, stored_[name]);
        // Whole even seconds, as a DOS stamp holds them, each file its own.
        using namespace std::chrono;
        sys_seconds at = sys_days{year{2024} / 3 / 14} + hours{9} + minutes{static_cast<int>(stored_.size())};
        std::filesystem::last_write_time(File(name), std::filesystem::file_time_type::clock::from_sys(at));
      }
    }
    folder_.Write("drive/BOOTFLIP/BootFlip.MNU", MenuFile());
    std::filesystem::copy_file(File("BOOTFLIP/CONFIG.STD"), File("CONFIG.SYS"));
    std::filesystem::copy_file(File("BOOTFLIP/AUTOEXEC.STD"), File("AUTOEXEC.BAT"));
    for (auto [live, stored] : {std::pair{"CONFIG.SYS", "BOOTFLIP/CONFIG.STD"}, {"AUTOEXEC.BAT", "BOOTFLIP/AUTOEXEC.STD"}})
      std::filesystem::last_write_time(File(live), std::filesystem::last_write_time(File(stored)));
  }

  std::string File(const std::string& relative) const { return drive_ + "/" + relative; }
  const std::string& Path() const { return drive_; }

  // The installed configuration, 1 to 3, or 0 when the menu file is not sound.
  int Installed() const {
    std::string menu = ReadWholeFile(File("BOOTFLIP/BootFlip.MNU")).value_or("");
    return menu.size() == 589 && menu[2] >= 1 && menu[2] <= 3 ? menu[2] : 0;
  }

  // The checks after a start; a message for each that fails.
  std::vector<std::string> Problems() const {
    std::vector<std::string> problems;
    int installed = Installed();
    if (installed == 0) return {"the menu file is not sound"};
    for (const auto& [name, content] : stored_)
      if (ReadWholeFile(File(name)) != content) problems.push_back(name + " changed");
    const std::string ext = kExtensions[installed - 1];
    for (auto [live, stored] : {std::pair{"CONFIG.SYS", "BOOTFLIP/CONFIG."}, {"AUTOEXEC.BAT", "BOOTFLIP/AUTOEXEC."}}) {
      std::string storedName = stored + ext;
      if (ReadWholeFile(File(live)) != stored_.at(storedName)) problems.push_back(std::string(live) + " is not " + storedName);
      if (ModificationTime(File(live)) != ModificationTime(File(storedName)))
        problems.push_back(std::string(live) + " has not the stamp of " + storedName);
    }
    if (std::filesystem::exists(File("BOOTFLIP/BOOTFLIP.JNL"))) problems.push_back("BOOTFLIP/BOOTFLIP.JNL is left");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Path()))
      if (entry.path().filename().string().find(".~BF") != std::string::npos)
        problems.push_back(entry.path().filename().string() + " (a scratch file) is left");
    return problems;
  }

 private:
  ScratchFolder folder_;
  std::string drive_;
  std::map<std::string, std::string> stored_;
};

TEST(KillSwitch, EveryKilledSwitchIsSettledByTheNextStart) {
  const unsigned long seed = static_cast<unsigned long>(Setting("BOOTFLIP_KILL_SEED", std::random_device{}()));
  const long runs = Setting("BOOTFLIP_KILL_RUNS", 40);
  SCOPED_TRACE("BOOTFLIP_KILL_SEED=" + std::to_string(seed));
  std::mt19937_64 random(seed);
  KillDrive drive(random);
  const std::vector<std::string> environment = {"BOOTFLIP_ROOT=" + drive.Path(), "ASAN_OPTIONS=detect_leaks=0",
                                                "PATH=/usr/bin:/bin"};
  auto bootflip = [](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), BOOTFLIP_BINARY);
    return arguments;
  };

  // An undisturbed switch and start: how many system calls each takes.
  // The stored files are random bytes, so the switches are forced past
  // the check of their lines.
  TracedRun whole = RunKilledAtSyscall(bootflip({"--switch", "GAM", "--force"}), environment, 0);
  if (whole.syscalls == 0) GTEST_SKIP() << "ptrace is not allowed here";
  ASSERT_EQ(whole.status, 99);
  TracedRun start = RunKilledAtSyscall(bootflip({"--list"}), environment, 0);
  ASSERT_EQ(start.status, 0);
  ASSERT_EQ(drive.Problems(), std::vector<std::string>{});

  std::map<int, int> endings;  // installed after the start: 0 old, 1 new
  for (long run = 1; run <= runs; ++run) {
    int before = drive.Installed();
    int target = before;
    while (target == before) target = 1 + static_cast<int>(random() % 3);
    long killAt = 1 + static_cast<long>(random() % static_cast<unsigned long>(whole.syscalls));
    // Now and then the start that settles it is cut off too.
    long startKilledAt = random() % 4 == 0 ? 1 + static_cast<long>(random() % static_cast<unsigned long>(whole.syscalls)) : 0;
    std::string what = "run " + std::to_string(run) + ": switch " + std::to_string(before) + " to " +
                       std::to_string(target) + " killed at system call " + std::to_string(killAt) +
                       (startKilledAt ? ", first start killed at " + std::to_string(startKilledAt) : "");
    SCOPED_TRACE(what);

    TracedRun cut = RunKilledAtSyscall(bootflip({"--switch", kExtensions[target - 1], "--force"}), environment, killAt);
    if (!cut.killed) {
      EXPECT_EQ(cut.status, 99);
    }
    if (startKilledAt) RunKilledAtSyscall(bootflip({"--list"}), environment, startKilledAt);
    TracedRun started = RunKilledAtSyscall(bootflip({"--list"}), environment, 0);
    EXPECT_TRUE(started.status == 0 || started.status == 99) << "start ended with " << started.status;
    EXPECT_EQ(drive.Problems(), std::vector<std::string>{});
    int after = drive.Installed();
    EXPECT_TRUE(after == before || after == target) << "installed " << after;
    ++endings[after == target ? 1 : 0];
    if (::testing::Test::HasFailure()) break;
  }
  // Kills fall before and after the moment the switch is decided.
  if (runs >= 20) {
    EXPECT_GT(endings[0], 0);
    EXPECT_GT(endings[1], 0);
  }
}

}  // namespace
}  // namespace e2e
