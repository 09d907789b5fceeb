// F1 in the menu of a real run (tmux): the live CONFIG.SYS edited and saved
// with F2 in the editor, its old text kept as CONFIG.BAK, and the menu back.
#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

TEST(MenuEdit, F1EditsTheLiveConfigSysAndF2SavesIt) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder folder;
  const std::string drive = folder / "drive";
  CommandResult made = RunCommand({std::string(BOOTFLIP_SOURCE_DIR) + "/demo/make-drive", drive});
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string config = drive + "/CONFIG.SYS";
  const std::string old = ReadWholeFile(config).value_or("");
  ASSERT_FALSE(old.empty());

  TmuxSession::Options options;
  options.environment["BOOTFLIP_ROOT"] = drive;
  options.environment["BOOTFLIP_QUIET"] = "1";
  TmuxSession session(ShellQuote(BOOTFLIP_BINARY), options);
  std::string pane;
  ASSERT_TRUE(session.WaitForText("F1 - Edit CONFIG.SYS", &pane)) << pane;
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForText("CONFIG.SYS      Line 1", &pane)) << pane;
  session.SendText("REM edited in BootFlip");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Line 2     Col 1", &pane)) << pane;
  session.SendKeys({"F2"});
  ASSERT_TRUE(session.WaitForText("F1 - Edit CONFIG.SYS", &pane)) << pane;
  EXPECT_NE(pane.find("Current:"), std::string::npos) << pane;

  const std::string saved = ReadWholeFile(config).value_or("");
  EXPECT_EQ(saved.substr(0, 24), "REM edited in BootFlip\r\n");
  EXPECT_EQ(saved.substr(24), old + "\x1a");
  EXPECT_EQ(ReadWholeFile(drive + "/CONFIG.BAK"), old);
  session.SendKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
