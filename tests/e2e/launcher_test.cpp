// bootflip-dosbox with stand-ins for BootFlip and the emulator that record
// what they were started with: the emulator starts after 0 and 99 only, on
// the drive's folder, and the launcher ends with the status that decided.
#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

const std::string kLauncher = std::string(BOOTFLIP_SOURCE_DIR) + "/launcher/bootflip-dosbox";

// A drive folder, a stand-in BootFlip ending with the given status and a
// stand-in emulator ending with 5, each writing what it got to a file.
class Launcher {
 public:
  explicit Launcher(int programStatus) {
    folder_.Write("drive/CONFIG.SYS", "FILES=30\r\n");
    program_ = folder_.Write("stand-in-bootflip",
                             "#!/bin/sh\n"
                             "{ echo \"root=$BOOTFLIP_ROOT\"; echo \"reboot=${BOOTFLIP_REBOOT_COMMAND-unset}\";"
                             " printf '%s\\n' \"$@\"; } > " + ShellQuote(folder_ / "program-record") + "\n"
                             "exit " + std::to_string(programStatus) + "\n",
                             true);
    // DOSBox as the default command starts it: a program of that name on PATH.
    folder_.Write("bin/dosbox", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + ShellQuote(folder_ / "emulator-record") +
                                    "\nexit 6\n",
                  true);
  }

  std::string Drive() const { return folder_ / "drive"; }
  std::optional<std::string> ProgramRecord() const { return ReadWholeFile(folder_ / "program-record"); }
  std::optional<std::string> EmulatorRecord() const { return ReadWholeFile(folder_ / "emulator-record"); }

  // Runs the launcher with the parameters; the emulator command from the
  // setting when one is given, else the default.
  CommandResult Run(const std::vector<std::string>& parameters, const std::string& emulator = "") const {
    std::vector<std::string> argv = {"env",
                                     "BOOTFLIP_ROOT=" + Drive(),
                                     "BOOTFLIP_PROGRAM=" + program_,
                                     "BOOTFLIP_REBOOT_COMMAND=echo should not run",
                                     "PATH=" + folder_.Path() + "/bin:/usr/bin:/bin"};
    if (emulator.empty())
      argv.insert(argv.begin() + 1, {"-u", "BOOTFLIP_EMULATOR"});
    else
      argv.push_back("BOOTFLIP_EMULATOR=" + emulator);
    argv.push_back(kLauncher);
    argv.insert(argv.end(), parameters.begin(), parameters.end());
    return RunCommand(argv);
  }

  const ScratchFolder& Folder() const { return folder_; }

 private:
  ScratchFolder folder_;
  std::string program_;
};

TEST(EmulatorLauncher, StartsTheEmulatorAfterZeroAndNinetyNineOnly) {
  struct Case {
    int programStatus;
    bool emulatorStarts;
    int launcherStatus;
  } cases[] = {{0, true, 6}, {99, true, 6}, {1, false, 1}, {3, false, 3}, {98, false, 98}};
  for (const Case& c : cases) {
    SCOPED_TRACE("BootFlip status " + std::to_string(c.programStatus));
    Launcher launcher(c.programStatus);
    CommandResult run = launcher.Run({"/S1", "\\TOOLS"});
    EXPECT_EQ(run.status, c.launcherStatus) << run.output;
    // BootFlip ran on the folder with the parameters, without the reboot
    // command, so that a restart comes back as 99.
    EXPECT_EQ(launcher.ProgramRecord(), "root=" + launcher.Drive() + "\nreboot=unset\n/S1\n\\TOOLS\n");
    if (c.emulatorStarts) {
      EXPECT_EQ(launcher.EmulatorRecord(), "-c\nmount c \"" + launcher.Drive() + "\"\n-c\nc:\n-c\nautoexec.bat\n");
    } else {
      EXPECT_EQ(launcher.EmulatorRecord(), std::nullopt);
    }
  }
}

TEST(EmulatorLauncher, EmulatorCommandFromTheSettingGetsTheFolder) {
  Launcher launcher(99);
  std::string record = launcher.Folder() / "setting-record";
  CommandResult run = launcher.Run({}, "echo \"dosbox-x on $1\" > " + ShellQuote(record) + "; exit 4");
  EXPECT_EQ(run.status, 4) << run.output;
  EXPECT_EQ(ReadWholeFile(record), "dosbox-x on " + launcher.Drive() + "\n");
  EXPECT_EQ(launcher.EmulatorRecord(), std::nullopt);  // not the default
}

TEST(EmulatorLauncher, MissingDriveFolderStartsNothing) {
  Launcher launcher(0);
  CommandResult run = RunCommand({"env", "BOOTFLIP_ROOT=" + launcher.Drive() + "/missing", kLauncher});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "bootflip-dosbox: drive C: folder " + launcher.Drive() + "/missing does not exist\n");
  EXPECT_EQ(launcher.ProgramRecord(), std::nullopt);
}

}  // namespace
}  // namespace e2e
