// bootflip --terminal-test in a real terminal (tmux): what it draws, the
// bytes the keys sent by the terminal become, and how it ends.
#include <gtest/gtest.h>

#include <signal.h>

#include <optional>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace e2e {
namespace {

const std::string kBinary = BOOTFLIP_BINARY;

std::string TerminalCheckCommand() { return ShellQuote(kBinary) + " --terminal-test"; }

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

struct KeyCase {
  std::vector<std::string> tmuxKeys;
  std::string shown;  // the "Last key" line
};

// Keys as tmux sends them, and what the program must have received.
const KeyCase kKeys[] = {
    {{"F1"}, "Last key: 00 3B  F1"},
    {{"S-F3"}, "Last key: 00 56  Shift-F3"},
    {{"C-Left"}, "Last key: 00 73  Ctrl-Left"},
    {{"M-q"}, "Last key: 00 10  Alt-Q"},
    {{"C-PPage"}, "Last key: 00 84  Ctrl-PgUp"},
    {{"DC"}, "Last key: 00 53  Del"},
    {{"C-k"}, "Last key: 0B  Ctrl-K"},
    {{"F10"}, "Last key: 00 44  F10"},
    {{"S-F6"}, "Last key: 00 59  Shift-F6"},
    {{"C-Right"}, "Last key: 00 74  Ctrl-Right"},
    {{"C-Home"}, "Last key: 00 77  Ctrl-Home"},
    {{"C-End"}, "Last key: 00 75  Ctrl-End"},
    {{"C-NPage"}, "Last key: 00 76  Ctrl-PgDn"},
    {{"Home"}, "Last key: 00 47  Home"},
    {{"End"}, "Last key: 00 4F  End"},
    {{"Up"}, "Last key: 00 48  Up"},
    {{"BTab"}, "Last key: 00 0F  Shift-Tab"},
    {{"Escape", "g"}, "Last key: 00 22  Alt-G"},
    {{"BSpace"}, "Last key: 08  Backspace"},
    {{"Enter"}, "Last key: 0D  Enter"},
    {{"C-j"}, "Last key: 0A  Ctrl-J"},
    {{"C-s"}, "Last key: 13  Ctrl-S"},
    {{"C-c"}, "Last key: 03  Ctrl-C"},
    {{"C-z"}, "Last key: 1A  Ctrl-Z"},  // raw mode: neither suspends nor stops the program
    {{"C-q"}, "Last key: 11  Ctrl-Q"},
    {{"C-u"}, "Last key: 15  Ctrl-U"},
    {{"C-Space"}, "Last key: 00 03  Ctrl-Space"},
    {{"x"}, "Last key: 78  'x'"},
};

void CheckTerminalCheck(const std::string& term) {
  TmuxSession::Options options;
  options.term = term;
  options.environment["BOOTFLIP_QUIET"] = "1";
  TmuxSession session(TerminalCheckCommand(), options);
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Esc twice ends the check.", &pane)) << pane;

  // The frames and the characters are drawn as box drawing and PC glyphs.
  EXPECT_NE(pane.find("╔═ Characters ═"), std::string::npos) << pane;
  EXPECT_NE(pane.find("┌─ Colours ─"), std::string::npos) << pane;
  EXPECT_NE(pane.find("╚════════════════════════════════════╝"), std::string::npos) << pane;
  EXPECT_NE(pane.find("║ 0_   ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ║"), std::string::npos) << pane;
  EXPECT_NE(pane.find("║ C_ └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧ ║"), std::string::npos) << pane;
  EXPECT_NE(pane.find("║ F_ ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■"), std::string::npos) << pane;

  for (const KeyCase& k : kKeys) {
    session.SendKeys(k.tmuxKeys);
    EXPECT_TRUE(session.WaitForText(k.shown, &pane)) << k.shown << " under " << term << "\n" << pane;
  }
  // Typed UTF-8 arrives as the PC byte.
  session.SendText("é");
  EXPECT_TRUE(session.WaitForText("Last key: 82  'é'", &pane)) << pane;
  EXPECT_TRUE(session.WaitForText("00 3B  00 56  00 73  00 10  00 84  00 53  0B", &pane)) << pane;

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Last key: 1B  Esc", &pane)) << pane;
  session.SendKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
  // The terminal is given back in its ordinary modes.
  std::string modes = session.TerminalModesAfterExit();
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo"), std::string::npos) << modes;
}

TEST(TerminalCheckTest, DrawsAndDecodesUnderTmuxTerm) {
  SKIP_WITHOUT_TMUX();
  CheckTerminalCheck("tmux-256color");
}

// TERM=screen lacks the modifier keys: the program's own fallbacks decode them.
TEST(TerminalCheckTest, DrawsAndDecodesUnderScreenTerm) {
  SKIP_WITHOUT_TMUX();
  CheckTerminalCheck("screen");
}

// TERM=xterm-256color inside tmux: Home and End arrive in tmux's form,
// which that description does not name.
TEST(TerminalCheckTest, DrawsAndDecodesUnderXtermTerm) {
  SKIP_WITHOUT_TMUX();
  CheckTerminalCheck("xterm-256color");
}

TEST(TerminalCheckTest, EscThenAnotherKeyDoesNotEnd) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(TerminalCheckCommand());
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Esc twice ends the check.", &pane)) << pane;
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Last key: 1B  Esc", &pane)) << pane;
  session.SendKeys({"a"});
  ASSERT_TRUE(session.WaitForText("Last key: 61  'a'", &pane)) << pane;
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("1B  61  1B", &pane)) << pane;
  // Still running: the next key is shown (a program that had ended shows none).
  session.SendKeys({"b"});
  ASSERT_TRUE(session.WaitForText("Last key: 62  'b'", &pane)) << "ended after Esc, a, Esc\n" << pane;
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("1B  61  1B  62  1B", &pane)) << pane;
  session.SendKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(TerminalCheckTest, SmallTerminalShowsNoticeAndRedrawsWhenLarger) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(TerminalCheckCommand());
  std::string pane;
  ASSERT_TRUE(session.WaitForText("Esc twice ends the check.", &pane)) << pane;
  session.SendKeys({"F2"});
  ASSERT_TRUE(session.WaitForText("Last key: 00 3C  F2", &pane)) << pane;
  session.Resize(70, 20);
  ASSERT_TRUE(session.WaitForText("BootFlip needs 80 x 25 or more; this terminal is 70 x 20.", &pane))
      << pane;
  session.SendKeys({"F1"});  // hidden screen: the key does not reach the program
  session.Resize(60, 20);  // still too small: the notice tells the new size
  ASSERT_TRUE(session.WaitForText("BootFlip needs 80 x 25 or more; this terminal is 60 x 20.", &pane))
      << pane;
  session.Resize(36, 10);  // narrower than the notice: it is wrapped, not cut
  ASSERT_TRUE(session.WaitForText("BootFlip needs 80 x 25 or more; this\nterminal is 36 x 10.", &pane))
      << pane;
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitForText("Esc twice ends the check.", &pane)) << pane;
  EXPECT_NE(pane.find("Last key: 00 3C  F2"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("00 3B"), std::string::npos) << pane;
  EXPECT_NE(pane.find("╔═ Characters ═"), std::string::npos) << pane;
  session.SendKeys({"F3"});  // fits again: keys act
  ASSERT_TRUE(session.WaitForText("Last key: 00 3D  F3", &pane)) << pane;
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Last key: 1B  Esc", &pane)) << pane;
  session.SendKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Starts the check, sends it the signal and gives its exit status (nothing
// when it did not end); the terminal must be back in its ordinary modes.
std::optional<int> EndBySignal(int signal) {
  SCOPED_TRACE("signal " + std::to_string(signal));
  TmuxSession session(TerminalCheckCommand());
  std::string pane;
  if (!session.WaitForText("Esc twice ends the check.", &pane)) {
    ADD_FAILURE() << pane;
    return std::nullopt;
  }
  std::optional<int> pid = session.ProgramPid();
  if (!pid || kill(*pid, signal) != 0) {
    ADD_FAILURE() << "no program to signal";
    return std::nullopt;
  }
  std::optional<int> status = session.WaitForExit();
  std::string modes = session.TerminalModesAfterExit();
  EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo"), std::string::npos) << modes;
  return status;
}

TEST(TerminalCheckTest, TerminationSignalGivesTheTerminalBack) {
  SKIP_WITHOUT_TMUX();
  for (int signal : {SIGTERM, SIGHUP}) EXPECT_EQ(EndBySignal(signal), 128 + signal);
}

TEST(TerminalCheckTest, CrashSignalGivesTheTerminalBackAndEnds) {
  SKIP_WITHOUT_TMUX();
  for (int signal : {SIGSEGV, SIGABRT}) {
    // Ended (by the signal, or by a sanitizer's report of it), not carried on.
    std::optional<int> status = EndBySignal(signal);
    ASSERT_TRUE(status.has_value()) << "signal " << signal;
    EXPECT_NE(*status, 0) << "signal " << signal;
  }
}

TEST(ProgramTest, HelpAndVersionPrintAndExitZero) {
  CommandResult help = RunCommand({kBinary, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Usage: bootflip"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--terminal-test"), std::string::npos) << help.output;

  CommandResult version = RunCommand({kBinary, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "bootflip 1.2\n");

  // Before anything else: also among DOS parameters, and without a terminal.
  CommandResult late = RunCommand({kBinary, "/S1", "--version"});
  EXPECT_EQ(late.status, 0);
  EXPECT_EQ(late.output, "bootflip 1.2\n");
}

TEST(ProgramTest, WithoutATerminalItSaysSoAndFails) {
  CommandResult run = RunCommand({kBinary, "--terminal-test"});  // output to a pipe
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("bootflip: standard input and output must be a terminal"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace e2e
