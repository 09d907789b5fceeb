// A save-back never replaces a stored file without keeping what it held:
// one previous generation per stored file, under a name no pair can have;
// and the first switch of a list made in this run says whose stored files
// the live ones replace.
#include "switcher/previous_copy.h"

#include <gtest/gtest.h>

#include "drive_state.h"
#include "switcher/script_commands.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::DriveState;
using testing::RunEnd;
using testing::Snapshot;

std::vector<std::string> SwitchLines(pc::VirtualPc& vpc, const std::string& extension) {
  std::vector<std::string> lines;
  ScriptOutput out{[&](std::string_view line) { lines.emplace_back(line); }, [&](std::string_view line) {
                     ADD_FAILURE() << line;
                   }};
  ScriptCommand command{ScriptCommand::Kind::kSwitch, extension, {}};
  EXPECT_EQ(testing::RunUntilEnd([&] { RunScriptCommand(vpc.pc().dos, vpc.machine, command, out); }).kind,
            RunEnd::Kind::kReboot);
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PreviousCopy, NamesNoPairCanHave) {
  EXPECT_EQ(PreviousName("CONFIG.", "STD"), "CONFIG~.STD");
  EXPECT_EQ(PreviousName("AUTOEXEC.", "GAM"), "AUTOEXE~.GAM");
  EXPECT_EQ(PreviousName("AUTOEXEC.", "A"), "AUTOEXE~.A");
}

TEST(PreviousCopy, ASaveBackKeepsOneGenerationOfEachStoredFile) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  const DriveState original = Snapshot(vpc);
  std::vector<std::string> lines = SwitchLines(vpc, "GAM");
  EXPECT_TRUE(HasLine(lines, "Updating \\BOOTFLIP\\CONFIG.STD (old: CONFIG~.STD)"));
  EXPECT_TRUE(HasLine(lines, "Updating \\BOOTFLIP\\AUTOEXEC.STD (old: AUTOEXE~.STD)"));
  DriveState after = Snapshot(vpc);
  // The old stored files, with their stamps; the live ones in their place.
  EXPECT_EQ(after["BOOTFLIP/CONFIG~.STD"], original.at("BOOTFLIP/CONFIG.STD"));
  EXPECT_EQ(after["BOOTFLIP/AUTOEXE~.STD"], original.at("BOOTFLIP/AUTOEXEC.STD"));
  EXPECT_EQ(after["BOOTFLIP/CONFIG.STD"], original.at("CONFIG.SYS"));

  // Back to STD, its live CONFIG.SYS edited once more, and away again: the
  // kept copy is now the first edit, the original is gone.
  SwitchLines(vpc, "STD");
  vpc.WriteFile("CONFIG.SYS", "FILES=50\r\n");
  testing::SetFileTime(vpc, "CONFIG.SYS", 400);
  lines = SwitchLines(vpc, "NET");
  EXPECT_TRUE(HasLine(lines, "Updating \\BOOTFLIP\\CONFIG.STD (old: CONFIG~.STD)"));
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG~.STD"), original.at("CONFIG.SYS").content);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG.STD"), "FILES=50\r\n");
  // Nothing was saved back into GAM, so it has no kept copy.
  EXPECT_FALSE(vpc.FileExists("BOOTFLIP/CONFIG~.GAM"));
}

TEST(PreviousCopy, AStoredFileWithTheLiveContentIsNotCopied) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  testing::SetFileTime(vpc, "CONFIG.SYS", 500);  // touched, not changed
  std::vector<std::string> lines = SwitchLines(vpc, "GAM");
  EXPECT_TRUE(HasLine(lines, "Updating \\BOOTFLIP\\CONFIG.STD"));
  EXPECT_FALSE(vpc.FileExists("BOOTFLIP/CONFIG~.STD"));
}

TEST(PreviousCopy, AFailedKeepingStopsTheSwitchBeforeAnythingIsReplaced) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  const DriveState before = Snapshot(vpc);
  vpc.faults().FailOnName(pc::DosCall::kRename, "\\BOOTFLIP\\CONFIG~.STD", {});
  std::vector<std::string> errors;
  ScriptOutput out{[](std::string_view) {}, [&](std::string_view line) { errors.emplace_back(line); }};
  ScriptCommand command{ScriptCommand::Kind::kSwitch, "GAM", {}};
  int status = -1;
  EXPECT_EQ(testing::RunUntilEnd([&] { status = RunScriptCommand(vpc.pc().dos, vpc.machine, command, out); }).kind,
            RunEnd::Kind::kNone);
  EXPECT_EQ(status, kScriptFailed);
  EXPECT_EQ(errors, std::vector<std::string>{"Cannot keep \\BOOTFLIP\\CONFIG.STD as CONFIG~.STD"});
  EXPECT_EQ(Snapshot(vpc), before);
}

// A drive with pairs but no list: the list made in the form marks STD,
// whose stored pair is not the live files.
class FirstSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildEditedLiveDrive(vpc);
    std::filesystem::remove(vpc.Root() / "BOOTFLIP/BootFlip.MNU");
    before = Snapshot(vpc);
    // Create New, then the form filled from the pairs (GAM, NET, STD), none
    // of them the edited live files: the installed one is typed, 3 (STD).
    vpc.keyboard.Press("y");
    vpc.keyboard.Type("3");
    vpc.keyboard.Press("F10");
    StartUp(sw, {});
    ASSERT_TRUE(sw.state.listCreated);
  }
  pc::VirtualPc vpc;
  Switcher sw{vpc.pc()};
  DriveState before;
};

TEST_F(FirstSwitch, SaysWhatTheLiveFilesReplaceAndNoLeavesAll) {
  vpc.keyboard.Press("n");
  bool failed = false;
  EXPECT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(sw, 1, failed); }).kind, RunEnd::Kind::kNone);
  EXPECT_TRUE(failed);
  EXPECT_EQ(vpc.RowText(14, 26, 72), "The live files replace CONFIG.STD, AUTOEXEC.STD");
  EXPECT_EQ(vpc.RowText(15, 26, 67), "Old ones kept as CONFIG~.STD, AUTOEXE~.STD");
  for (const auto& [name, state] : before) EXPECT_EQ(Snapshot(vpc)[name], state) << name;
}

TEST_F(FirstSwitch, YesGoesOnAndKeepsTheOldPair) {
  vpc.keyboard.Press("y");
  bool failed = false;
  EXPECT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(sw, 1, failed); }).kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG~.STD"), before.at("BOOTFLIP/CONFIG.STD").content);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/AUTOEXE~.STD"), before.at("BOOTFLIP/AUTOEXEC.STD").content);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG.STD"), before.at("CONFIG.SYS").content);
}

}  // namespace
}  // namespace switcher
