// Blocks, find and replace and a second window in a real terminal: a block
// marked with F7 and F8 and copied with Ctrl-K C, Alt-S finding a word,
// Alt-T replacing every occurrence without asking, Shift-F3 opening a
// second file, F6 between the windows and F2 saving each, with its backup.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "edit_session.h"

namespace e2e {
namespace {

// Alt-T with the search text, the replacement and the options typed at its
// three prompts (each emptied first with Ctrl-X), up to the Enter that
// starts the replace.
void StartReplace(TmuxSession& session, const std::string& search, const std::string& replacement,
                  const std::string& options) {
  std::string pane;
  session.SendKeys({"M-t"});
  const std::pair<const char*, const std::string*> prompts[] = {
      {"Search for:", &search}, {"Replace with:", &replacement}, {"Options (UWBGLN):", &options}};
  for (const auto& [prompt, answer] : prompts) {
    ASSERT_TRUE(session.WaitForText(prompt, &pane)) << pane;
    session.SendKeys({"C-x"});
    session.SendText(*answer);
    session.SendKeys({"Enter"});
  }
}

TEST(FindAndWindows, ASessionWithABlockAReplaceAndTwoFiles) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  const std::string configText = "REM start\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=40\r\nDEVICE=C:\\DOS\\EMM386.EXE\r\n";
  const std::string otherText = "DOS=HIGH\r\nDEVICE=C:\\MOUSE.SYS\r\n";
  const std::string config = drive.Write("A.TXT", configText);
  const std::string other = drive.Write("B.TXT", otherText);
  TmuxSession session(EditCommand(config), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Line 1     Col 1", &pane)) << pane;

  // The first line, with its line end, as the block; copied to the empty
  // last line.
  session.SendKeys({"F7", "Down", "F8", "Down", "Down", "Down"});
  ASSERT_TRUE(session.WaitForText("Line 5     Col 1", &pane)) << pane;
  session.SendKeys({"C-k", "c"});
  ASSERT_TRUE(session.WaitForText("REM start", &pane)) << pane;

  // Find from the start of the text (option G): the cursor goes after the
  // word on line 4.
  session.SendKeys({"M-s"});
  ASSERT_TRUE(session.WaitForText("Search for:", &pane)) << pane;
  session.SendText("emm386");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Options [(B)ackwards", &pane)) << pane;
  session.SendText("GU");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Line 4     Col 21", &pane)) << pane;

  // Every DEVICE becomes DRIVER, without a question.
  ASSERT_NO_FATAL_FAILURE(StartReplace(session, "DEVICE", "DRIVER", "GN"));
  ASSERT_TRUE(session.WaitForText("DRIVER=C:\\DOS\\EMM386.EXE", &pane)) << pane;
  EXPECT_EQ(pane.find("DEVICE"), std::string::npos) << pane;

  // A second window on the other file; a change there; back to the first.
  session.SendKeys({"S-F3"});
  ASSERT_TRUE(session.WaitForText("Pathname of file:", &pane)) << pane;
  session.SendText("b.txt");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("DEVICE=C:\\MOUSE.SYS", &pane)) << pane;
  session.SendText("REM ");
  ASSERT_TRUE(session.WaitForText("REM DOS=HIGH", &pane)) << pane;
  session.SendKeys({"F6"});
  ASSERT_TRUE(session.WaitForText("Line 4     Col 7 ", &pane)) << pane;  // after the last replacement

  // F2 saves the first file and closes its window; F2 again saves the
  // other and ends the edit.
  session.SendKeys({"F2"});
  ASSERT_TRUE(session.WaitForText("Line 1     Col 5", &pane)) << pane;
  session.SendKeys({"F2"});
  EXPECT_EQ(session.WaitForExit(), 0);

  EXPECT_EQ(ReadWholeFile(config),
            "REM start\r\nDRIVER=C:\\DOS\\HIMEM.SYS\r\nFILES=40\r\nDRIVER=C:\\DOS\\EMM386.EXE\r\nREM start\r\n\x1a");
  EXPECT_EQ(ReadWholeFile(drive / "A.BAK"), configText);
  EXPECT_EQ(ReadWholeFile(other), "REM DOS=HIGH\r\nDEVICE=C:\\MOUSE.SYS\r\n\x1a");
  EXPECT_EQ(ReadWholeFile(drive / "B.BAK"), otherText);
}

// Ctrl-U typed while a global replace is under way stops it where it is:
// the lines before are replaced, the rest are not, and the file saved
// afterwards holds both.
TEST(FindAndWindows, CtrlUStopsAGlobalReplaceUnderWay) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  constexpr int kLines = 2000000;
  std::string text;
  text.reserve(kLines * 10);
  for (int i = 0; i < kLines; ++i) text += "DEVICE=X\r\n";
  const std::string file = drive.Write("BIG.TXT", text);
  TmuxSession session(EditCommand(file), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Line 1     Col 1", &pane, 120000)) << pane;
  ASSERT_NO_FATAL_FAILURE(StartReplace(session, "DEVICE", "DRIVER", "GN"));
  // The screen shown while the replace works: the abort key comes now.
  ASSERT_TRUE(session.WaitForText(" Working", &pane)) << pane;
  session.SendKeys({"C-u"});
  ASSERT_TRUE(session.WaitForText("Command aborted", &pane)) << pane;
  // The message goes with Esc; F2 only once it has gone, so that its
  // sequence does not run into the Esc.
  session.SendKeys({"Escape"});
  bool gone = false;
  for (int capture = 0; capture < 5000 && !gone; ++capture) gone = session.Capture().find("Command aborted") == std::string::npos;
  ASSERT_TRUE(gone) << session.Capture();
  session.SendKeys({"F2"});
  ASSERT_EQ(session.WaitForExit(120000), 0);

  const std::optional<std::string> read = ReadWholeFile(file);
  ASSERT_TRUE(read.has_value());
  const std::string& saved = *read;
  const std::size_t firstLeft = saved.find("DEVICE=X");
  ASSERT_NE(firstLeft, std::string::npos) << "every line was replaced";
  const std::size_t replaced = firstLeft / 10;
  ASSERT_GT(replaced, 0u);
  EXPECT_EQ(saved.rfind("DRIVER=X"), (replaced - 1) * 10) << "the replaced lines are the first ones";
  EXPECT_EQ(saved.size(), text.size() + 1);  // the end-of-file mark added
}

}  // namespace
}  // namespace e2e
