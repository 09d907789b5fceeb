// Starts the program refuses with a clear message and a failure status:
// a drive folder that is missing, a program directory too long to use, a
// terminal that cannot place the cursor.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace e2e {
namespace {

const std::string kBinary = BOOTFLIP_BINARY;

TEST(RefusedStart, MissingDriveFolderIsSaidNotToExist) {
  const std::string missing = "/nonexistent/bootflip-drive";
  CommandResult run = RunCommand({"env", "BOOTFLIP_ROOT=" + missing, kBinary});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "bootflip: drive C: folder " + missing + " does not exist\n");

  // A file in its place is there, but no folder.
  CommandResult file = RunCommand({"env", "BOOTFLIP_ROOT=" + kBinary, kBinary});
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.output, "bootflip: drive C: folder " + kBinary + " is not a directory\n");
}

// Reported before anything else is looked at: no terminal and no drive are
// needed for the message.
TEST(RefusedStart, TooLongProgramDirectoryEndsWithStatusTwo) {
  const std::string dir = "\\" + std::string(50, 'D');
  CommandResult run = RunCommand({"env", "BOOTFLIP_ROOT=/nonexistent", kBinary, "/S1", dir});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output,
            "bootflip: the program directory " + dir + " is too long: at most 50 characters with its backslashes\n");
}

// An argument that looks like an option but is none is refused before the
// screen is taken, so a mistyped option never starts the menu.
TEST(RefusedStart, UnknownOptionEndsWithStatusTwo) {
  for (const std::string option : {"--bogus", "--", "--list=x"}) {
    CommandResult run = RunCommand({"env", "BOOTFLIP_ROOT=/nonexistent", kBinary, "/S1", option});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.output, "bootflip: unknown option " + option + " (bootflip --help lists them)\n");
  }
}

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

// A terminal without cursor addressing is refused as an unknown one is.
TEST(RefusedStart, TerminalWithoutCursorAddressingIsRefusedLikeAnUnknownOne) {
  SKIP_WITHOUT_TMUX();
  std::unique_ptr<TmuxSession> drive = std::make_unique<TmuxSession>("true");
  for (const std::string term : {"dumb", "no-such-terminal"}) {
    TmuxSession::Options options;
    options.environment["TERM"] = term;
    options.environment["BOOTFLIP_ROOT"] = drive->Folder();
    TmuxSession session(ShellQuote(kBinary), options);
    EXPECT_EQ(session.WaitForExit(), 1) << term;
    std::string message = "bootflip: cannot drive the terminal TERM=" + term +
                          ": it is unknown or has no cursor addressing; set TERM to the terminal's own name";
    std::string pane;
    ASSERT_TRUE(session.WaitForText(message.substr(0, 60), &pane)) << term << "\n" << pane;
    // The message is wider than the pane: compared without the blanks and
    // line ends its wrapping may add or drop.
    auto squeezed = [](std::string text) {
      std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
      return text;
    };
    EXPECT_NE(squeezed(pane).find(squeezed(message)), std::string::npos) << term << "\n" << pane;
  }
}

}  // namespace
}  // namespace e2e
