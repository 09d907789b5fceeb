// The menu checks that the menu file still holds the list it read before it
// switches or writes the list: a file changed meanwhile by another program
// is read again and the menu shown anew, and nothing is done.
#include <gtest/gtest.h>

#include "drive_state.h"
#include "pc/key_codes.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;
using testing::Snapshot;

class StaleMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildThreeConfigDrive(vpc);
    StartUp(sw, {});
  }
  // What a switch to GAM by another program leaves: GAM's pair live with
  // its stamps, the menu file naming GAM.
  void SwitchedElsewhereToGames() {
    vpc.WriteFile("CONFIG.SYS", vpc.ReadFile("BOOTFLIP/CONFIG.GAM"));
    vpc.WriteFile("AUTOEXEC.BAT", vpc.ReadFile("BOOTFLIP/AUTOEXEC.GAM"));
    testing::SetFileTime(vpc, "CONFIG.SYS", 20);
    testing::SetFileTime(vpc, "AUTOEXEC.BAT", 21);
    ConfigMenu list = testing::ThreeConfigs();
    list.current = 2;
    vpc.WriteFile("BOOTFLIP/BootFlip.MNU", testing::MenuBytes(list));
  }
  pc::VirtualPc vpc;
  Switcher sw{vpc.pc()};
};

TEST_F(StaleMenu, ASwitchOnAListChangedElsewhereIsRefusedAndTheListReadAgain) {
  SwitchedElsewhereToGames();
  const testing::DriveState changed = Snapshot(vpc);
  bool failed = false;
  RunEnd end = testing::RunUntilEnd([&] { SwitchConfiguration(sw, 3, failed); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kNone);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Snapshot(vpc), changed);
  EXPECT_EQ(sw.state.list.current, 2);
  EXPECT_EQ(vpc.RowText(14, 26, 67), "BootFlip.MNU was changed since it was read");
  EXPECT_EQ(vpc.RowText(15, 26, 53), "Read again: nothing was done");

  // Chosen again, the switch saves GAM's live files back into nothing
  // else: the STD pair is as it was.
  end = testing::RunUntilEnd([&] { SwitchConfiguration(sw, 3, failed); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG.STD"), changed.at("BOOTFLIP/CONFIG.STD").content);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG.GAM"), changed.at("BOOTFLIP/CONFIG.GAM").content);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), vpc.ReadFile("BOOTFLIP/CONFIG.NET"));
  EXPECT_EQ(testing::MenuOnDrive(vpc)->current, 3);
}

TEST_F(StaleMenu, AMenuFileThatCannotBeReadAgainStopsTheSwitch) {
  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", "not a list");
  const testing::DriveState damaged = Snapshot(vpc);
  bool failed = false;
  EXPECT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(sw, 2, failed); }).kind, RunEnd::Kind::kNone);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Snapshot(vpc), damaged);
  EXPECT_EQ(sw.state.list, testing::ThreeConfigs());
  EXPECT_EQ(vpc.RowText(14, 26, 65), "Cannot read \\BOOTFLIP\\BootFlip.MNU again");
}

TEST_F(StaleMenu, TheFormDoesNotWriteOverAListChangedElsewhere) {
  SwitchedElsewhereToGames();
  const testing::DriveState changed = Snapshot(vpc);
  vpc.keyboard.Press("Tab Tab Alt-D F10");  // erase GAM and save
  RunFunctionKey(sw, pc::key::FunctionKey(3));
  EXPECT_EQ(Snapshot(vpc), changed);
  EXPECT_EQ(sw.state.list.current, 2);
  EXPECT_EQ(sw.state.list.count, 3);
  EXPECT_EQ(vpc.RowText(14, 26, 67), "BootFlip.MNU was changed since it was read");

  // Read again, the list can be edited and saved.
  vpc.keyboard.Press("Tab Tab Alt-D F10");
  RunFunctionKey(sw, pc::key::FunctionKey(3));
  std::optional<ConfigMenu> saved = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->count, 2);
}

}  // namespace
}  // namespace switcher
