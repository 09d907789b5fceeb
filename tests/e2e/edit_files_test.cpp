// Files the editor reads and writes, in a real terminal: a file from a
// host without CR LF is saved back with LF and no Ctrl-Z, and lines too
// long to keep are announced before anything is saved.
#include <gtest/gtest.h>

#include <string>

#include "edit_session.h"

namespace e2e {
namespace {

TEST(EditFiles, AnLfFileIsSavedWithLfAndWithoutCtrlZ) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  const std::string config = drive.Write("fdconfig.sys", "!MENUCOLOR=7,0\nMENU 1 - Load\nSHELL=COMMAND.COM\n");
  TmuxSession session(EditCommand(config), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("fdconfig.sys    Line 1     Col 1", &pane)) << pane;
  session.SendKeys({"Down", "End"});
  session.SendText(" and go");
  ASSERT_TRUE(session.WaitForText("Line 2     Col 21", &pane)) << pane;
  session.SendKeys({"C-k", "x"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(ReadWholeFile(config), "!MENUCOLOR=7,0\nMENU 1 - Load and go\nSHELL=COMMAND.COM\n");
  EXPECT_EQ(ReadWholeFile(drive / "fdconfig.BAK"), "!MENUCOLOR=7,0\nMENU 1 - Load\nSHELL=COMMAND.COM\n");
}

TEST(EditFiles, CutLongLinesAreAnnounced) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  const std::string batch = drive.Write("long.bat", "@ECHO " + std::string(200, 'x') + "\r\n");
  TmuxSession session(EditCommand(batch), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Lines longer than 131 characters were split", &pane)) << pane;
  // Leaving without a change writes nothing.
  session.SendKeys({"M-q"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(ReadWholeFile(batch), "@ECHO " + std::string(200, 'x') + "\r\n");
}

}  // namespace
}  // namespace e2e
