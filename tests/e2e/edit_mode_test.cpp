// bootflip --edit in a real terminal: a file edited and saved with Ctrl-K X
// ends the program with status 0; a path it cannot name on drive C: is
// refused with one line and status 2 before the screen is taken.
#include <gtest/gtest.h>

#include <string>

#include "edit_session.h"
#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

const std::string kBinary = BOOTFLIP_BINARY;

TEST(EditMode, EditAndSaveWithCtrlKX) {
  SKIP_WITHOUT_TMUX();
  ScratchFolder drive;
  const std::string notes = drive.Write("docs/notes.txt", "first\r\nsecond\r\n");
  TmuxSession session(EditCommand(notes), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("notes.txt       Line 1     Col 1", &pane)) << pane;
  session.SendText("new ");
  session.SendKeys({"Down", "End"});
  session.SendText("!");
  ASSERT_TRUE(session.WaitForText("Line 2     Col 8", &pane)) << pane;
  session.SendKeys({"C-k", "x"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(ReadWholeFile(notes), "new first\r\nsecond!\r\n\x1a");
  // Saved under its own spelling, the backup beside it.
  EXPECT_EQ(ReadWholeFile(drive / "docs/notes.BAK"), "first\r\nsecond\r\n");
}

TEST(EditMode, PathsWithoutADosNameOnTheDriveAreRefused) {
  ScratchFolder drive;
  drive.Write("ok.txt", "ok");
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {"/etc/hostname", "bootflip: /etc/hostname is not inside drive C: (" + drive.Path() + ")\n"},
      {drive / "long name.txt",
       "bootflip: " + (drive / "long name.txt") + ": \"long name.txt\" is not a DOS name (8.3 letters and digits)\n"},
  };
  for (const Case& c : cases) {
    // No terminal is needed: the refusal comes before the screen is taken.
    CommandResult run = RunCommand({"env", "BOOTFLIP_ROOT=" + drive.Path(), kBinary, "--edit", c.path});
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_EQ(run.output, c.message);
  }
  CommandResult missing = RunCommand({kBinary, "--edit"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output, "bootflip: --edit takes one FILE\n");
  CommandResult help = RunCommand({kBinary, "--help"});
  EXPECT_NE(help.output.find("bootflip --edit FILE"), std::string::npos);
}

}  // namespace
}  // namespace e2e
