/*
 * Checks how the program's parameters become the state it starts with. A table of parameter lists
 * runs through ParseCommandLine, each on a fresh state, and the directory, colour mode, delay and
 * preset extension are compared. Further tests cover the kept command text, what survives a second
 * parse of the same state, and CommandLineProblem, which reports a too long directory that
 * ParseCommandLine passes over in silence.
 */
#include "switcher/command_line.h"

#include <gtest/gtest.h>

namespace switcher {
namespace {

struct CommandLineCase {
  std::vector<std::string> parameters;
  std::string programDir;
  bool colourMode;
  double autoStartDelay;
  std::string presetExt;
};

// GoogleTest finds this by its name and prints the parameters when a case fails. The quotes keep
// blanks inside a parameter visible; the case without parameters prints nothing.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
  for (const std::string& parameter : c.parameters) *out << '"' << parameter << "\" ";
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, SetsTheState) {
  const CommandLineCase& c = GetParam();
  // A new state for each case, so a value that no parameter sets is compared with its default.
  SwitcherState state;
  ParseCommandLine(c.parameters, state);
  EXPECT_EQ(state.programDir, c.programDir);
  EXPECT_EQ(state.colourMode, c.colourMode);
  // Allows a difference in the last few bits, as a fraction such as 2.55 has no exact binary form.
  EXPECT_DOUBLE_EQ(state.autoStartDelay, c.autoStartDelay);
  EXPECT_EQ(state.presetExt, c.presetExt);
}

// The limit of 50 counts the closing backslash the parser adds: 1 + 48 + 1 is 50 and fits, while
// one more letter makes 51 and the directory is ignored.
const std::string kLongDir = "\\" + std::string(48, 'A');  // 49, with its backslash 50
const std::string kTooLongDir = "\\" + std::string(49, 'A');

// The rules behind the rows: the delay is held between 0 and 30, and text that is no number gives
// 0; an extension is put in upper case and cut to three letters; of two delays the last counts. A
// refused directory leaves the earlier one standing, so \A followed by a too long one stays \A\.
INSTANTIATE_TEST_SUITE_P(
    Parameters, CommandLineTest,
    ::testing::Values(
        CommandLineCase{{}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"/M"}, "\\BOOTFLIP\\", false, 0, ""},
        CommandLineCase{{"/m"}, "\\BOOTFLIP\\", false, 0, ""},
        CommandLineCase{{"/S1"}, "\\BOOTFLIP\\", true, 1, ""},
        CommandLineCase{{"/s.5"}, "\\BOOTFLIP\\", true, 0.5, ""},
        CommandLineCase{{"/S2."}, "\\BOOTFLIP\\", true, 2, ""},
        CommandLineCase{{"/S2.55"}, "\\BOOTFLIP\\", true, 2.55, ""},
        CommandLineCase{{"/S-1"}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"/S-.5"}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"/S45"}, "\\BOOTFLIP\\", true, 30, ""},
        CommandLineCase{{"/Sx"}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"/S"}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"/S5", "/S2"}, "\\BOOTFLIP\\", true, 2, ""},
        CommandLineCase{{"/Cdos"}, "\\BOOTFLIP\\", true, 0, "DOS"},
        CommandLineCase{{"/Cdosx"}, "\\BOOTFLIP\\", true, 0, "DOS"},
        CommandLineCase{{"/Cg"}, "\\BOOTFLIP\\", true, 0, "G"},
        CommandLineCase{{"/C"}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"/x", "/"}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"\\tools"}, "\\TOOLS\\", true, 0, ""},
        CommandLineCase{{"\\TOOLS\\"}, "\\TOOLS\\", true, 0, ""},
        CommandLineCase{{"\\dos\\boot"}, "\\DOS\\BOOT\\", true, 0, ""},
        CommandLineCase{{"\\dos/boot/"}, "\\DOS\\BOOT\\", true, 0, ""},  // "/" is a separator
        CommandLineCase{{"\\dos/boot"}, "\\DOS\\BOOT\\", true, 0, ""},
        CommandLineCase{{"/BOOT/"}, "\\BOOTFLIP\\", true, 0, ""},  // a parameter with "/" first stays an option
        CommandLineCase{{"C:\\TOOLS"}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{kLongDir}, kLongDir + "\\", true, 0, ""},
        CommandLineCase{{kTooLongDir}, "\\BOOTFLIP\\", true, 0, ""},
        CommandLineCase{{"\\A", kTooLongDir}, "\\A\\", true, 0, ""},
        CommandLineCase{{"/M", "/S2.5", "/Cnet", "\\x"}, "\\X\\", false, 2.5, "NET"}));

TEST(CommandLineText, EachParameterFollowedByABlankCutAtForty) {
  SwitcherState state;
  ParseCommandLine({"/S2", "/M", "\\X"}, state);
  EXPECT_EQ(state.commandText, "/S2 /M \\X ");

  ParseCommandLine({"/S2", "\\A_RATHER_LONG_DIRECTORY", "/Cgam", "/M", "/x"}, state);
  // With a blank after each, the parameters take 4 + 25 + 6 + 3 + 3 = 41 characters, so the cut at
  // 40 takes just the last blank. The letters stay as typed, unlike the extension in the state.
  EXPECT_EQ(state.commandText, "/S2 \\A_RATHER_LONG_DIRECTORY /Cgam /M /x");
  EXPECT_EQ(state.commandText.size(), 40u);

  // Ignored parameters count too; a new parse starts afresh.
  ParseCommandLine({"/", "C:\\TOOLS"}, state);
  EXPECT_EQ(state.commandText, "/ C:\\TOOLS ");
}

// A directory the program would ignore is reported instead; 50 characters
// with the backslashes still fit, 64 and more are not quietly cut.
TEST(CommandLineProblem, NamesATooLongDirectoryOnly) {
  EXPECT_EQ(CommandLineProblem({"/S1", kLongDir, "/M"}), std::nullopt);
  // Only a parameter that begins with a backslash is taken as a directory; an option or a path
  // with a drive letter may be of any length.
  EXPECT_EQ(CommandLineProblem({"/S" + std::string(80, '1'), "C:" + kTooLongDir}), std::nullopt);
  // 51 characters once the backslash is added, 51 with it already typed, and 71 before it is
  // added. The message must repeat each as typed, lower case included, and the good \A before it
  // must not hide the problem.
  for (const std::string& dir : {kTooLongDir, kTooLongDir + "\\", "\\" + std::string(70, 'b')}) {
    std::optional<std::string> problem = CommandLineProblem({"\\A", dir});
    ASSERT_TRUE(problem) << dir;
    EXPECT_EQ(*problem, "the program directory " + dir + " is too long: at most 50 characters with its backslashes");
  }
}

TEST(CommandLineText, ColourModeIsOnlyEverTurnedOff) {
  SwitcherState state;
  state.colourMode = false;  // a monochrome display
  // Unlike the command text, the colour mode is not reset by a parse: without /M it has to stay as
  // it was found, or a monochrome display would be driven in colour.
  ParseCommandLine({"/S1"}, state);
  EXPECT_FALSE(state.colourMode);
}

}  // namespace
}  // namespace switcher
