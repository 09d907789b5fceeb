// SIGTERM, SIGHUP and SIGINT sent to `bootflip --switch` at moments spread
// over its whole run: the program may die of the signal, but never in the
// middle of the switch. Each run leaves either the old configuration
// untouched or the new one complete, with no journal for a next start to
// finish.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "scratch_folder.h"
#include "tmux_session.h"
#include "traced_run.h"

namespace e2e {
namespace {

TEST(SignalSwitch, ATerminatingSignalWaitsUntilTheSwitchHasFinished) {
  constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
  constexpr int kMoments = 60;
  ScratchFolder folder;
  const std::string drive = folder / "drive";
  const std::vector<std::string> environment = {"BOOTFLIP_ROOT=" + drive, "ASAN_OPTIONS=detect_leaks=0"};
  auto fresh = [&] {
    CommandResult made = RunCommand({std::string(BOOTFLIP_SOURCE_DIR) + "/demo/make-drive", drive});
    ASSERT_EQ(made.status, 0) << made.output;
  };
  fresh();
  TracedRun whole = RunKilledAtSyscall({BOOTFLIP_BINARY, "--switch", "GAM"}, environment, 0);
  if (whole.syscalls == 0) GTEST_SKIP() << "ptrace is not allowed here";
  ASSERT_EQ(whole.status, 99);

  int diedAfterTheSwitch = 0;
  for (int k = 0; k < kMoments; ++k) {
    fresh();
    const long at = 1 + whole.syscalls * k / kMoments;
    const int signal = kSignals[k % 3];
    SCOPED_TRACE("signal " + std::to_string(signal) + " at system call " + std::to_string(at));
    TracedRun run = RunSignalledAtSyscall({BOOTFLIP_BINARY, "--switch", "GAM"}, environment, at, signal);
    EXPECT_TRUE(run.status == 99 || run.status == 128 + signal) << run.status;

    EXPECT_FALSE(std::filesystem::exists(drive + "/BOOTFLIP/BOOTFLIP.JNL"));
    std::string menu = ReadWholeFile(drive + "/BOOTFLIP/BootFlip.MNU").value_or("");
    ASSERT_EQ(menu.size(), 589u);
    const std::string ext = menu[2] == 2 ? "GAM" : "STD";
    EXPECT_EQ(ReadWholeFile(drive + "/CONFIG.SYS"), ReadWholeFile(drive + "/BOOTFLIP/CONFIG." + ext));
    EXPECT_EQ(ReadWholeFile(drive + "/AUTOEXEC.BAT"), ReadWholeFile(drive + "/BOOTFLIP/AUTOEXEC." + ext));
    if (run.status == 128 + signal && menu[2] == 2) ++diedAfterTheSwitch;
  }
  EXPECT_GT(diedAfterTheSwitch, 0);  // signals that came during the switch took effect after it
}

}  // namespace
}  // namespace e2e
