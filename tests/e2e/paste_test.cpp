// Pasting into the editor in a real terminal: tmux pastes with the
// bracketed-paste marks the program asks for, and an indented block keeps
// its indentation although auto-indent is on; the mode is switched off
// when the program ends.
#include <gtest/gtest.h>

#include <string>

#include "edit_session.h"

namespace e2e {
namespace {

TEST(Paste, AnIndentedBlockKeepsItsIndentation) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  const std::string file = drive.Write("paste.txt", "end\n");
  TmuxSession session(EditCommand(file), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("paste.txt       Line 1     Col 1     Insert Indent", &pane)) << pane;
  session.Paste("if a\n    b\n    c\n        d\ndone\n");
  ASSERT_TRUE(session.WaitForText("Line 6     Col 1", &pane)) << pane;
  // Typed after the paste, Enter indents again.
  session.SendKeys({"Up", "Up", "End", "Enter"});
  session.SendText("x");
  ASSERT_TRUE(session.WaitForText("Line 5     Col 10", &pane)) << pane;
  session.RecordOutput();
  session.SendKeys({"C-k", "x"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(ReadWholeFile(file), "if a\n    b\n    c\n        d\n        x\ndone\nend\n");
  EXPECT_NE(session.TakeOutput().find("\x1b[?2004l"), std::string::npos) << "bracketed paste switched off";
}

}  // namespace
}  // namespace e2e
