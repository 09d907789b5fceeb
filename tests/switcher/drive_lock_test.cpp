// Two runs on one drive (two virtual PCs on one folder): the one that holds
// the drive works, the other says why it cannot and touches no file.
#include "switcher/drive_lock.h"

#include <gtest/gtest.h>

#include "drive_state.h"
#include "switcher/program.h"
#include "switcher/script_commands.h"
#include "switcher/switch_journal.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;
using testing::Snapshot;

struct ScriptResult {
  RunEnd end;
  int status = -1;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};

ScriptResult RunScript(pc::VirtualPc& vpc, ScriptCommand::Kind kind, std::string extension = "") {
  ScriptResult result;
  ScriptOutput out{[&](std::string_view line) { result.lines.emplace_back(line); },
                   [&](std::string_view line) { result.errors.emplace_back(line); }};
  ScriptCommand command{kind, std::move(extension), {}};
  result.end = testing::RunUntilEnd(
      [&] { result.status = RunScriptCommand(vpc.pc().dos, vpc.machine, command, out); });
  return result;
}

const std::vector<std::string> kBusyLines = {std::string(kDriveInUseMessage), std::string(kDriveInUseNote)};

class DriveLockTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::BuildThreeConfigDrive(first); }
  pc::VirtualPc first;
  pc::VirtualPc second{pc::VirtualPc::SameDriveAs{first}};
};

TEST_F(DriveLockTest, ScriptsOfASecondRunAreRefusedWithoutTouchingAFile) {
  // A journal left on the drive: the run that is refused must not finish it.
  first.WriteFile("BOOTFLIP/BOOTFLIP.JNL", testing::JournalBytes({2, "GAM"}));
  const testing::DriveState before = Snapshot(first);
  struct Case {
    const char* what;
    pc::DosLockMode held;
    ScriptCommand::Kind kind;
  };
  for (const Case& c : {Case{"switch, drive held by a menu", pc::DosLockMode::kExclusive, ScriptCommand::Kind::kSwitch},
                        Case{"switch, drive held by a list", pc::DosLockMode::kShared, ScriptCommand::Kind::kSwitch},
                        Case{"list, drive held by a menu", pc::DosLockMode::kExclusive, ScriptCommand::Kind::kList},
                        Case{"add, drive held by a list", pc::DosLockMode::kShared, ScriptCommand::Kind::kAdd},
                        Case{"remove, drive held by a list", pc::DosLockMode::kShared, ScriptCommand::Kind::kRemove},
                        // A list that would finish the journal needs the drive to itself.
                        Case{"list with a journal, drive held by a list", pc::DosLockMode::kShared,
                             ScriptCommand::Kind::kList}}) {
    SCOPED_TRACE(c.what);
    DriveLock held(first.pc().dos, "\\", c.held);
    ASSERT_EQ(held.state(), DriveLock::State::kHeld);
    ScriptResult run = RunScript(second, c.kind, "NET");
    EXPECT_EQ(run.end.kind, RunEnd::Kind::kNone);
    EXPECT_EQ(run.status, kDriveInUseStatus);
    EXPECT_EQ(run.errors, kBusyLines);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(Snapshot(first), before);
    EXPECT_EQ(second.machine.Reboots(), 0);
  }
  // With the drive free, the list finishes the journal.
  ScriptResult run = RunScript(second, ScriptCommand::Kind::kList);
  EXPECT_EQ(run.end.kind, RunEnd::Kind::kReboot);
  EXPECT_FALSE(first.FileExists("BOOTFLIP/BOOTFLIP.JNL"));
}

TEST_F(DriveLockTest, ListsGoTogether) {
  DriveLock held(first.pc().dos, "\\", pc::DosLockMode::kShared);
  ScriptResult run = RunScript(second, ScriptCommand::Kind::kList);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.size(), 3u);
  EXPECT_TRUE(run.errors.empty());
}

TEST_F(DriveLockTest, AMenuHoldsTheDriveForItsWholeRun) {
  const testing::DriveState before = Snapshot(first);
  std::optional<RunEnd> refused;
  {
    Switcher menu(first.pc());
    StartUp(menu, {});  // the menu is up and holds the drive
    ScriptResult run = RunScript(second, ScriptCommand::Kind::kSwitch, "NET");
    EXPECT_EQ(run.status, kDriveInUseStatus);
    EXPECT_EQ(run.errors, kBusyLines);

    // A second menu says so on its screen, waits for a key and ends.
    const std::int64_t at = second.clock.Milliseconds() + 5000;
    testing::ScreenSampler sampler(second, {at - 10});
    second.keyboard.PressAt(at, "x");
    pc::Pc samplerPc = sampler.Pc();
    refused = testing::RunUntilEnd([&] { RunBootFlip(samplerPc, {}); });
    ASSERT_EQ(sampler.seen.size(), 1u);
    EXPECT_EQ(sampler.seen[0].Text(11, 14, kDriveInUseMessage.size()), kDriveInUseMessage);
    EXPECT_EQ(sampler.seen[0].Text(11, 15, kDriveInUseNote.size()), kDriveInUseNote);
    EXPECT_EQ(sampler.seen[0].Text(52, 22, 19), "Press A Key To Exit");
  }
  EXPECT_EQ(refused->kind, RunEnd::Kind::kExit);
  EXPECT_EQ(refused->exitCode, kDriveInUseStatus);
  EXPECT_NE(second.machine.Console().find("bootflip: Another BootFlip is running on this drive\n"), std::string::npos);
  EXPECT_EQ(Snapshot(first), before);

  // The first menu has ended: the drive is free.
  ScriptResult run = RunScript(second, ScriptCommand::Kind::kSwitch, "NET");
  EXPECT_EQ(run.end.kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(first.ReadFile("CONFIG.SYS"), first.ReadFile("BOOTFLIP/CONFIG.NET"));
}

}  // namespace
}  // namespace switcher
