// --add and --remove: the list changed as the edit form changes it, with
// its refusals, and written safely.
#include <gtest/gtest.h>

#include "drive_state.h"
#include "switcher/list_rules.h"
#include "switcher/script_commands.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

// What one command returned and printed, with normal lines and error lines kept apart so that a
// test can check which way a message went.
struct ListRun {
  int status = -1;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};

// Runs one command directly on the virtual PC's DOS and machine, without a Switcher or its menu.
// The callbacks copy each line into run, since a string_view doesn't own its text.
ListRun Script(pc::VirtualPc& vpc, ScriptCommand::Kind kind, std::string extension, std::string description = "") {
  ListRun run;
  ScriptOutput out{[&](std::string_view line) { run.lines.emplace_back(line); },
                   [&](std::string_view line) { run.errors.emplace_back(line); }};
  ScriptCommand command{kind, std::move(extension), {}};
  command.description = std::move(description);
  run.status = RunScriptCommand(vpc.pc().dos, vpc.machine, command, out);
  return run;
}

ListRun Add(pc::VirtualPc& vpc, std::string extension, std::string description) {
  return Script(vpc, ScriptCommand::Kind::kAdd, std::move(extension), std::move(description));
}
ListRun Remove(pc::VirtualPc& vpc, std::string extension) {
  return Script(vpc, ScriptCommand::Kind::kRemove, std::move(extension));
}

// Each test starts with STD, GAM and NET as entries 1 to 3, and STD installed.
class ListCommands : public ::testing::Test {
 protected:
  pc::VirtualPc vpc;
  void SetUp() override { testing::BuildThreeConfigDrive(vpc); }
};

TEST_F(ListCommands, AddAppendsAnEntryAndKeepsTheInstalledOne) {
  // Only one of the new entry's two files exists, so the add succeeds with status 0 but prints a
  // second line about the missing AUTOEXEC.WIN.
  vpc.WriteFile("BOOTFLIP/CONFIG.WIN", "FILES=40\r\n");
  ListRun run = Add(vpc, "win", "Windows 3.11");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Added configuration 4 (WIN): Windows 3.11",
                                                 "\\BOOTFLIP\\AUTOEXEC.WIN does not exist yet"}));
  // Comparing the whole menu also shows that the installed number and the first three entries are
  // unchanged, and that "win" was stored in upper case.
  ConfigMenu expected = testing::ThreeConfigs();
  expected.count = 4;
  expected.Entry(4) = {"Windows 3.11", "WIN"};
  EXPECT_EQ(testing::MenuOnDrive(vpc), expected);
  EXPECT_FALSE(vpc.FileExists("BOOTFLIP/BOOTFLIP.TMP"));
}

TEST_F(ListCommands, AddRefusesATenthEntryAndATakenExtension) {
  // Three entries plus E4 to E9 fill the list to nine.
  for (int n = 4; n <= 9; ++n) ASSERT_EQ(Add(vpc, "E" + std::to_string(n), "Entry").status, 0);
  testing::DriveState full = testing::Snapshot(vpc);
  ListRun tenth = Add(vpc, "TEN", "Ten");
  EXPECT_EQ(tenth.status, kScriptFailed);
  EXPECT_EQ(tenth.errors, (std::vector<std::string>{"The list holds nine configurations: remove one first"}));
  EXPECT_EQ(testing::Snapshot(vpc), full);
  // Back to eight entries, so the next refusal can only come from the taken extension and not from
  // a full list.
  ASSERT_EQ(Remove(vpc, "E9").status, 0);
  ListRun taken = Add(vpc, "gam", "Games again");
  EXPECT_EQ(taken.status, kScriptFailed);
  EXPECT_EQ(taken.errors, (std::vector<std::string>{"Configuration 2 (GAM) has that extension already"}));
  EXPECT_EQ(testing::MenuOnDrive(vpc)->count, 8);
}

TEST_F(ListCommands, RemoveClosesUpAndTheInstalledEntryFollows) {
  ConfigMenu list = testing::ThreeConfigs();
  // NET is installed as entry 3. Removing GAM, entry 2, moves NET to 2, and the installed number
  // has to move with it; removing STD later takes both to 1.
  list.current = 3;
  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", testing::MenuBytes(list));
  ListRun run = Remove(vpc, "Gam");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Removed configuration 2 (GAM); its files are kept"}));
  std::optional<ConfigMenu> saved = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->count, 2);
  EXPECT_EQ(saved->current, 2);
  EXPECT_EQ(saved->Entry(saved->current).extension, "NET");
  // The slot freed at the end is cleared, so no second copy of NET stays behind the count.
  EXPECT_EQ(saved->Entry(3), ConfigEntry{});
  EXPECT_TRUE(vpc.FileExists("BOOTFLIP/CONFIG.GAM"));
  ASSERT_EQ(Remove(vpc, "STD").status, 0);
  EXPECT_EQ(testing::MenuOnDrive(vpc)->current, 1) << "an entry above the installed one moves it up";
}

TEST_F(ListCommands, RemoveRefusesTheInstalledAndAnUnknownEntry) {
  // One snapshot serves both refusals: neither may change a file on the drive.
  testing::DriveState before = testing::Snapshot(vpc);
  ListRun installed = Remove(vpc, "std");
  EXPECT_EQ(installed.status, kScriptFailed);
  EXPECT_EQ(installed.errors,
            (std::vector<std::string>{"Configuration 1 (STD) is installed: install another first (--switch)"}));
  ListRun unknown = Remove(vpc, "XYZ");
  EXPECT_EQ(unknown.status, kScriptFailed);
  EXPECT_EQ(unknown.errors, (std::vector<std::string>{"No configuration has the extension XYZ"}));
  EXPECT_EQ(testing::Snapshot(vpc), before);
}

TEST_F(ListCommands, AFailedWriteLeavesTheListAsItWas) {
  const std::string menu = vpc.ReadFile("BOOTFLIP/BootFlip.MNU");
  // The new list takes effect through a rename, so failing that call tests the last moment at
  // which the old menu file must still be intact.
  vpc.faults().FailNth(pc::DosCall::kRename, 1, {});
  ListRun run = Remove(vpc, "NET");
  EXPECT_EQ(run.status, kScriptFailed);
  EXPECT_EQ(run.errors, (std::vector<std::string>{"Cannot write \\BOOTFLIP\\BootFlip.MNU: the list is as it was"}));
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BootFlip.MNU"), menu);
  EXPECT_FALSE(vpc.FileExists("BOOTFLIP/BOOTFLIP.TMP"));
}

// Both checks give a message for a bad value and nothing for a good one. The bad extensions cover
// empty, longer than three characters, a dot, a space, a wildcard, a backslash, and "bak", which
// is refused although its length and letters are fine.
TEST(ListRules, ExtensionsAndDescriptions) {
  for (std::string_view good : {"GAM", "a", "$1", "W-1"}) EXPECT_FALSE(ExtensionProblem(good)) << good;
  for (std::string_view bad : {"", "ABCD", "A.B", "A B", "A*", "bak", "a\\b"}) EXPECT_TRUE(ExtensionProblem(bad)) << bad;
  // The limit is inclusive: 60 characters pass, 61 are refused with the actual length in the
  // message.
  EXPECT_FALSE(DescriptionProblem(std::string(60, 'x')));
  EXPECT_EQ(DescriptionProblem(std::string(61, 'x')), "the description is 61 characters long: at most 60");
  EXPECT_EQ(DescriptionProblem(""), "the description is empty");
}

}  // namespace
}  // namespace switcher
