// What the program writes to its terminal (recorded with tmux pipe-pane)
// while the editor runs: a Down on the bottom row of a full window is a
// terminal scroll and one new line, far fewer bytes than a redraw of the
// window's rows, and a typed character a handful; the pane then shows the
// right rows. The start paints the screen once, with the program's first
// frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "edit_session.h"
#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

// Line n of the file: start-up lines that differ from their neighbours.
std::string FileLine(int n) {
  static const char* const kLines[] = {"DEVICE=C:\\DOS\\HIMEM.SYS", "DOS=HIGH,UMB", "FILES=40",
                                       "SET PATH=C:\\DOS", "LH C:\\MOUSE\\MOUSE.COM", "BUFFERS=20"};
  return std::string(kLines[n % 6]) + " REM " + std::to_string(n);
}

// The pane's row (1-25).
std::string PaneRow(const std::string& pane, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row && start != std::string::npos; ++r) {
    start = pane.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return pane.substr(start, pane.find('\n', start) - start);
}

TEST(TerminalBytes, ADownThatScrollsAndATypedCharacterSendFewBytes) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  std::string text;
  for (int n = 1; n <= 100; ++n) text += FileLine(n) + "\r\n";
  const std::string file = drive.Write("CONFIG.SYS", text);
  TmuxSession session(EditCommand(file), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Line 1     Col 1", &pane)) << pane;
  // The window's text rows are 3 to 25: 22 Downs bring the cursor to the bottom row.
  std::vector<std::string> downs(22, "Down");
  session.SendKeys(downs);
  ASSERT_TRUE(session.WaitForText("Line 23    Col 1", &pane)) << pane;
  ASSERT_EQ(PaneRow(pane, 25), FileLine(23));

  session.RecordOutput();
  session.SendKeys({"Down"});
  ASSERT_TRUE(session.WaitForText("Line 24    Col 1", &pane)) << pane;
  std::string scroll = session.TakeOutput();
  RecordProperty("bytes_of_a_scrolling_down", static_cast<int>(scroll.size()));
  // A redraw of the 23 rows would send their text alone, over 500 bytes.
  EXPECT_LT(scroll.size(), 200u) << testing::PrintToString(scroll);
  EXPECT_GT(scroll.size(), FileLine(24).size()) << "the new line itself is in the output";
  EXPECT_EQ(PaneRow(pane, 3), FileLine(2));
  EXPECT_EQ(PaneRow(pane, 24), FileLine(23));
  EXPECT_EQ(PaneRow(pane, 25), FileLine(24));

  session.SendText("x");
  ASSERT_TRUE(session.WaitForText("Col 2", &pane)) << pane;
  std::string typed = session.TakeOutput();
  EXPECT_LT(typed.size(), 60u) << testing::PrintToString(typed);  // "Modified" appears too
  EXPECT_EQ(PaneRow(pane, 25), "x" + FileLine(24));
  session.SendText("y");
  ASSERT_TRUE(session.WaitForText("Col 3", &pane)) << pane;
  typed = session.TakeOutput();
  RecordProperty("bytes_of_a_typed_character", static_cast<int>(typed.size()));
  EXPECT_LT(typed.size(), 40u) << testing::PrintToString(typed);
  EXPECT_EQ(PaneRow(pane, 25), "xy" + FileLine(24));

  // A burst of Downs, then of Ups: each ends in one screen, which shows
  // the window's lines in place.
  auto showsLinesFrom = [&](int first) {
    for (int row = 3; row <= 25; ++row) {
      int line = first + row - 3;
      std::string expected = line == 24 ? "xy" + FileLine(24) : FileLine(line);
      if (PaneRow(pane, row) != expected) return "row " + std::to_string(row) + ": " + PaneRow(pane, row);
    }
    return std::string();
  };
  session.SendKeys(std::vector<std::string>(60, "Down"));
  ASSERT_TRUE(session.WaitForText("Line 84    Col 3", &pane)) << pane;
  EXPECT_EQ(showsLinesFrom(62), "") << pane;
  std::string burst = session.TakeOutput();
  EXPECT_LT(burst.size(), 2500u);
  session.SendKeys(std::vector<std::string>(22, "Up"));
  ASSERT_TRUE(session.WaitForText("Line 62    Col 3", &pane)) << pane;
  session.SendKeys(std::vector<std::string>(5, "Up"));
  ASSERT_TRUE(session.WaitForText("Line 57    Col 3", &pane)) << pane;
  EXPECT_EQ(showsLinesFrom(57), "") << pane;

  session.SendKeys({"C-k", "x"});  // saved: the keys reached the text as shown
  EXPECT_EQ(session.WaitForExit(), 0);
  std::string saved = text;
  saved.insert(saved.find(FileLine(24)), "xy");
  EXPECT_EQ(ReadWholeFile(file), saved + "\x1a");
}

// Keys typed faster than the status line is sent: each character shows as
// it comes, and once the keys stop the status line shows the cursor's
// column (the wait for the next key ends to send it).
TEST(TerminalBytes, TheStatusLineCatchesUpOnceTheKeysStop) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  const std::string file = drive.Write("CONFIG.SYS", FileLine(1) + "\r\n" + FileLine(2) + "\r\n");
  TmuxSession session(EditCommand(file), QuietOn(drive));
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Line 1     Col 1", &pane)) << pane;
  const std::string typed = "abcdefgh";
  for (char c : typed) session.SendText(std::string(1, c));
  ASSERT_TRUE(session.WaitForText("Line 1     Col 9", &pane)) << pane;
  EXPECT_EQ(PaneRow(pane, 3), typed + FileLine(1));
  EXPECT_NE(PaneRow(pane, 2).find("Modified"), std::string::npos) << PaneRow(pane, 2);
  session.SendKeys({"C-k", "q", "n"});  // abandoned: nothing saved
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Before the first frame the terminal gets its modes and nothing else: no
// rows of blanks from the terminal library, and the frame's clear is the
// only one.
TEST(TerminalBytes, TheScreenIsPaintedOnceAtTheStart) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchFolder drive;
  const std::string file = drive.Write("CONFIG.SYS", FileLine(1) + "\r\n" + FileLine(2) + "\r\n");
  // The program waits for the recording to begin.
  const std::string go = drive / "go";
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  TmuxSession session("sh -c " + ShellQuote("read _ < " + ShellQuote(go) + "; exec " + EditCommand(file)),
                      QuietOn(drive));
  session.RecordOutput();
  std::ofstream(go) << "\n";
  // The frame is one write, but the terminal may show part of it first:
  // both the text and the status line are waited for.
  std::string pane;
  ASSERT_TRUE(session.WaitForText(FileLine(1), &pane)) << pane;
  ASSERT_TRUE(session.WaitForText("Line 1     Col 1", &pane)) << pane;
  const std::string start = session.TakeOutput();
  const std::size_t clear = start.find("\x1b[2J");
  ASSERT_NE(clear, std::string::npos) << testing::PrintToString(start);
  EXPECT_LT(clear, 80u) << "before the first frame: " << testing::PrintToString(start.substr(0, clear));
  EXPECT_EQ(start.find("\x1b[2J", clear + 1), std::string::npos) << testing::PrintToString(start);
  EXPECT_EQ(start.find(std::string(80, ' ')), std::string::npos) << testing::PrintToString(start);
  EXPECT_EQ(PaneRow(pane, 3), FileLine(1));
  session.SendKeys({"M-q"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
