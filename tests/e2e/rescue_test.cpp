// Unsaved edits in two windows when the editor is told to end from outside
// (the terminal closed, kill, Ctrl-C or Ctrl-\ sent as signals): each text
// is in a rescue file beside its own, the files and the backup untouched,
// the terminal given back, the names on standard error, and the program
// ends with the signal's own status.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "edit_session.h"
#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

class RescueOnSignal : public ::testing::TestWithParam<int> {};

TEST_P(RescueOnSignal, BothWindowsTextsAreRescuedAndTheTerminalIsGivenBack) {
  SKIP_WITHOUT_TMUX();
  const int signal = GetParam();
  ScratchFolder drive;
  const std::string a = drive.Write("a.txt", "alpha\r\n");
  drive.Write("a.bak", "old alpha\r\n");
  drive.Write("b.txt", "beta\r\n");
  TmuxSession session(EditCommand(a), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("a.txt           Line 1", &pane)) << pane;
  session.SendText("one ");
  session.SendKeys({"S-F3"});
  ASSERT_TRUE(session.WaitForText("Pathname of file:", &pane)) << pane;
  session.SendText("C:\\B.TXT");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("B.TXT", &pane)) << pane;
  session.SendText("two ");
  ASSERT_TRUE(session.WaitForText("two beta", &pane)) << pane;
  const std::optional<int> pid = session.ProgramPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, signal), 0);
  EXPECT_EQ(session.WaitForExit(), 128 + signal);

  // Named after the file as it is spelled: --edit took the host's a.txt.
  EXPECT_EQ(ReadWholeFile(drive / "a~1.txt"), "one alpha\r\n\x1a");
  EXPECT_EQ(ReadWholeFile(drive / "B~1.TXT"), "two beta\r\n\x1a");
  EXPECT_EQ(ReadWholeFile(a), "alpha\r\n");
  EXPECT_EQ(ReadWholeFile(drive / "a.bak"), "old alpha\r\n");
  EXPECT_EQ(ReadWholeFile(drive / "b.txt"), "beta\r\n");
  EXPECT_FALSE(std::filesystem::exists(drive / "B.BAK"));
  // Said on the shell's screen, after the program's screen is gone.
  EXPECT_TRUE(session.WaitForText("bootflip: unsaved C:\\a.txt rescued in C:\\a~1.txt", &pane)) << pane;
  EXPECT_TRUE(session.WaitForText("bootflip: unsaved C:\\B.TXT rescued in C:\\B~1.TXT", &pane)) << pane;
  const std::string modes = session.TerminalModesAfterExit();
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo"), std::string::npos) << modes;
}

INSTANTIATE_TEST_SUITE_P(EachSignal, RescueOnSignal, ::testing::Values(SIGHUP, SIGTERM, SIGINT, SIGQUIT));

// The terminal itself gone (its tmux server killed, as when a terminal
// window is closed): the program learns it by SIGHUP or by input that has
// ended, and the text is rescued all the same.
TEST(RescueOnTerminalClose, ATextIsRescuedWhenItsTerminalIsClosed) {
  SKIP_WITHOUT_TMUX();
  ScratchFolder drive;
  const std::string a = drive.Write("a.txt", "alpha\r\n");
  {
    TmuxSession session(EditCommand(a), QuietOn(drive));
    std::string pane;
    ASSERT_TRUE(session.WaitForText("a.txt           Line 1", &pane)) << pane;
    session.SendText("one ");
    ASSERT_TRUE(session.WaitForText("one alpha", &pane)) << pane;
  }
  EXPECT_EQ(WaitForFileToHold(drive / "a~1.txt", "one alpha\r\n\x1a"), "one alpha\r\n\x1a");
  EXPECT_EQ(ReadWholeFile(a), "alpha\r\n");
}

}  // namespace
}  // namespace e2e
