// bootflip --list and --switch on a demo drive with no terminal at all
// (standard input /dev/null, output to a pipe), and the start in a real
// terminal that finishes a switch a journal records.
#include <gtest/gtest.h>

#include <string>

#include "demo_drive.h"
#include "switcher/switch_journal.h"
#include "tmux_session.h"

namespace e2e {
namespace {

// The steps share one drive and depend on their order: the list expects STD starred, the switch
// then makes NET current, and the later calls run against that state.
TEST(ScriptCommandsEndToEnd, ListAndSwitchWithoutATerminal) {
  DemoDrive drive;
  CommandResult list = drive.Run({"--list"});
  EXPECT_EQ(list.status, 0) << list.output;
  EXPECT_EQ(list.output,
            "1 STD * Standard DOS: HIMEM, EMM386, DOSKEY\n"
            "2 GAM - Games: no EMS, mouse and sound card\n"
            "3 NET - Network client with a shared drive F:\n");

  // The extension is given in lower case and still finds NET. Status 99 asks for a restart, as no
  // reboot command is set.
  CommandResult switched = drive.Run({"--switch", "net"});
  EXPECT_EQ(switched.status, 99) << switched.output;
  EXPECT_EQ(switched.output,
            "Recording the switch in \\BOOTFLIP\\BOOTFLIP.JNL\n"
            "Updating CONFIG.SYS file\n"
            "Updating AUTOEXEC.BAT file\n"
            "Updating menu configuration file\n"
            "BootFlip installed configuration 3, NET (Network client with a shared drive F:): restart the "
            "machine to start with it.\n");
  EXPECT_EQ(ReadWholeFile(drive.File("CONFIG.SYS")), ReadWholeFile(drive.File("BOOTFLIP/CONFIG.NET")));
  EXPECT_EQ(ReadWholeFile(drive.File("AUTOEXEC.BAT")), ReadWholeFile(drive.File("BOOTFLIP/AUTOEXEC.NET")));

  // NET is current by now, so nothing is written and the status is 0 instead of 99. This call also
  // names the program directory after the extension.
  CommandResult again = drive.Run({"--switch", "NET", "\\BOOTFLIP"});
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(again.output, "Configuration 3 (NET) is installed already\n");

  // An extension that matches nothing ends with 3, while a missing or empty one ends with 2.
  CommandResult unknown = drive.Run({"--switch", "XYZ"});
  EXPECT_EQ(unknown.status, 3);
  EXPECT_EQ(unknown.output, "bootflip: No configuration has the extension XYZ\n");
  CommandResult bare = drive.Run({"--switch"});
  EXPECT_EQ(bare.status, 2) << bare.output;
  CommandResult empty = drive.Run({"--switch", ""});
  EXPECT_EQ(empty.status, 2) << empty.output;
  EXPECT_EQ(empty.output, "bootflip: --switch needs the extension of a configuration\n");
  // DOS parameters of any other form are still ignored.
  CommandResult ignored = drive.Run({"--list", "/x", "-x"});
  EXPECT_EQ(ignored.status, 0) << ignored.output;
  // Compared with a fresh plain list, since the text expected at the start has the star at STD.
  EXPECT_EQ(ignored.output, drive.Run({"--list"}).output);
}

TEST(ScriptCommandsEndToEnd, TheRebootCommandTakesThePlaceOfTheRestart) {
  DemoDrive drive;
  ScratchFolder marks;
  std::string mark = marks / "restarted";
  // The path is quoted because a shell reads the command. Its exit status 7 differs from the usual
  // 99, so the status checked below can only be the command's own.
  CommandResult switched =
      drive.Run({"--switch", "GAM"}, "BOOTFLIP_REBOOT_COMMAND=echo restarted > " + ShellQuote(mark) + "; exit 7");
  EXPECT_EQ(switched.status, 7) << switched.output;
  EXPECT_EQ(ReadWholeFile(mark), "restarted\n");
  EXPECT_EQ(ReadWholeFile(drive.File("CONFIG.SYS")), ReadWholeFile(drive.File("BOOTFLIP/CONFIG.GAM")));
}

TEST(ScriptCommandsEndToEnd, AStartInATerminalFinishesTheSwitchAJournalRecords) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  DemoDrive drive;
  // The live files are still those of a fresh drive; only the journal names GAM, and no key is
  // sent, so the GAM files found below come from finishing the recorded switch.
  switcher::JournalRecord record = switcher::EncodeJournal({2, "GAM"});
  drive.Write("BOOTFLIP/BOOTFLIP.JNL", std::string(record.begin(), record.end()));
  TmuxSession::Options options;
  options.environment["BOOTFLIP_ROOT"] = drive.Path();
  options.environment["BOOTFLIP_QUIET"] = "1";
  TmuxSession session(ShellQuote(BOOTFLIP_BINARY) + " /S1", options);
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 99);
  std::string pane;
  EXPECT_TRUE(session.WaitForText("BootFlip installed configuration 2, GAM", &pane)) << pane;
  EXPECT_EQ(ReadWholeFile(drive.File("CONFIG.SYS")), ReadWholeFile(drive.File("BOOTFLIP/CONFIG.GAM")));
  EXPECT_EQ(ReadWholeFile(drive.File("AUTOEXEC.BAT")), ReadWholeFile(drive.File("BOOTFLIP/AUTOEXEC.GAM")));
  // False means that the optional holds no value: the journal is gone, not merely empty.
  EXPECT_FALSE(ReadWholeFile(drive.File("BOOTFLIP/BOOTFLIP.JNL")));
  // A menu that can't be read becomes an empty string and fails the size check, which also keeps
  // the index below in range.
  std::string menu = ReadWholeFile(drive.File("BOOTFLIP/BootFlip.MNU")).value_or("");
  ASSERT_EQ(menu.size(), 589u);
  // The current configuration's number is stored as a binary byte, 2 and not the digit '2'.
  EXPECT_EQ(menu[2], 2);
}

}  // namespace
}  // namespace e2e
