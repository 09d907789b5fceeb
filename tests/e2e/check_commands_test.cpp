// bootflip --check, --diff, --add and --remove on a demo drive with no
// terminal: their output, statuses and refusals of parameters.
#include <gtest/gtest.h>

#include <string>

#include "demo_drive.h"
#include "tmux_session.h"

namespace e2e {
namespace {

// The steps share one drive and build on each other: the first check needs the GAM pair as the
// demo lays it out, and the switches need the faulty CONFIG.NET written in between.
TEST(CheckCommandsEndToEnd, CheckAndDiffOnTheDemoDrive) {
  DemoDrive drive;
  CommandResult clean = drive.Run({"--check", "gam"});
  EXPECT_EQ(clean.status, 0) << clean.output;
  EXPECT_EQ(clean.output,
            "\\BOOTFLIP\\AUTOEXEC.GAM:2: note: \\BOOTFLIP\\BOOTFLIP starts BootFlip, which runs on the host: not "
            "checked\n"
            "bootflip: checked 2 files: 0 errors, 0 warnings, 1 note\n");

  drive.Write("BOOTFLIP/CONFIG.NET",
              "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\NET\\GONE.SYS\r\nFILES=300\r\n");
  CommandResult faulty = drive.Run({"--check", "NET"});
  EXPECT_EQ(faulty.status, 7) << faulty.output;
  EXPECT_NE(faulty.output.find("\\BOOTFLIP\\CONFIG.NET:2: error: C:\\NET\\GONE.SYS is not on the drive\n"
                               "\\BOOTFLIP\\CONFIG.NET:3: error: FILES=300 is out of range (8 to 255)\n"),
            std::string::npos)
      << faulty.output;
  // The same errors make a plain switch end with 3, while --force carries it through to 99.
  CommandResult refused = drive.Run({"--switch", "NET"});
  EXPECT_EQ(refused.status, 3) << refused.output;
  CommandResult forced = drive.Run({"--switch", "NET", "--force"});
  EXPECT_EQ(forced.status, 99) << forced.output;

  CommandResult same = drive.Run({"--diff", "NET"});
  EXPECT_EQ(same.status, 0) << same.output;
  EXPECT_EQ(same.output, "");
  CommandResult apart = drive.Run({"--diff", "std", "GAM"});
  EXPECT_EQ(apart.status, 7) << apart.output;
  // Only the text before the first "@@" is compared, so the test fixes the order of the two file
  // names but not the differing lines.
  EXPECT_EQ(apart.output.substr(0, apart.output.find("@@")),
            "--- C:\\BOOTFLIP\\CONFIG.STD\n+++ C:\\BOOTFLIP\\CONFIG.GAM\n");
}

// Statuses tell the refusals apart: 3 for removing the installed configuration, 2 for parameters
// that cannot be used.
TEST(CheckCommandsEndToEnd, AddRemoveAndParametersThatCannotBeUsed) {
  DemoDrive drive;
  CommandResult added = drive.Run({"--add", "win", "Windows 3.11"});
  EXPECT_EQ(added.status, 0) << added.output;
  CommandResult removed = drive.Run({"--remove", "GAM"});
  EXPECT_EQ(removed.status, 0) << removed.output;
  // One listing proves both edits: "win" is kept in upper case, GAM is gone, and the numbers run
  // from 1 to 3 without a gap.
  CommandResult list = drive.Run({"--list"});
  EXPECT_EQ(list.output,
            "1 STD * Standard DOS: HIMEM, EMM386, DOSKEY\n"
            "2 NET - Network client with a shared drive F:\n"
            "3 WIN - Windows 3.11\n");
  CommandResult installed = drive.Run({"--remove", "std"});
  EXPECT_EQ(installed.status, 3) << installed.output;

  // The cases cover the extension BAK, one of four characters, a description that is left out or
  // blank, commands without their parameter, and --force with no command to apply to.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--add", "BAK", "Backups"}, {"--add", "WXYZ", "Four"}, {"--add", "W"}, {"--add", "W", "  "},
           {"--diff"}, {"--force"}, {"--remove"}}) {
    CommandResult run = drive.Run(bad);
    // The one-word cases have no second element, hence the size test before the message names it.
    EXPECT_EQ(run.status, 2) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "") << ": " << run.output;
  }
}

}  // namespace
}  // namespace e2e
