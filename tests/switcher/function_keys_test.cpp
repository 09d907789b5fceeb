/*
 * Drives the switcher's main menu with keys scheduled on a virtual PC's clock and checks what F3,
 * F4 and F5 do to the list, the screen, the countdown and the drive. Each test starts the program
 * with StartUp, queues its keys, and then lets MainMenu consume them until an item is chosen, the
 * countdown ends or the machine reboots. Keys therefore have to be queued before the MainMenu call
 * that reads them. Where a screen must be checked while the menu is still running, a ScreenSampler
 * captures it at set times.
 */
#include <gtest/gtest.h>

#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;
using testing::ScreenSampler;

// Milliseconds since midnight: 615 minutes * 60000 + 20000 = 36920000. It has to match the time
// SetUp gives the clock, because PressAt and TypeAt take absolute times.
constexpr std::int64_t kStart = (10LL * 60 + 15) * 60000 + 20000;  // 10:15:20

class FunctionKeys : public ::testing::Test {
 protected:
  pc::VirtualPc vpc;

  void SetUp() override {
    testing::BuildThreeConfigDrive(vpc);
    vpc.clock.SetTime(10, 15, 20);
  }
  // Keys at seconds after 10:15:20.
  void KeysAt(const std::vector<std::pair<double, std::string>>& keys) {
    // A key at second 3.5 is pressed at kStart + 3500 ms.
    for (const auto& [second, key] : keys) vpc.keyboard.PressAt(kStart + static_cast<std::int64_t>(second * 1000), key);
  }
  int NowSeconds() {
    pc::TimeOfDay now = vpc.clock.Now();
    return (now.hour * 60 + now.minute) * 60 + now.second;
  }
};

constexpr int At(int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; }

TEST_F(FunctionKeys, F3SavedShorterListMovesTheBarToTheNewLast) {
  Switcher sw(vpc.pc());
  StartUp(sw, {"/S1"});
  // Item 3, F3, empty the third description, F10; then Enter.
  KeysAt({{1, "Up"}, {2, "F3"}, {3, "Tab"}, {3.5, "Tab"}, {4, "Tab"}, {4.5, "Tab"}, {5, "Alt-D"}, {6, "F10"},
          {8, "Enter"}});
  // The bar stood on item 3, which the saved list no longer has, so Enter picks the new last item,
  // 2.
  EXPECT_EQ(MainMenu(sw), 2);
  std::optional<ConfigMenu> saved = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->count, 2);
  EXPECT_EQ(sw.state.list, *saved);
  // Columns 8 to 30 inclusive are 23 cells, all blank once the third entry is gone.
  EXPECT_EQ(vpc.RowText(12, 8, 30), std::string(23, ' '));
  EXPECT_FALSE(sw.state.statusBoxOpen);
  EXPECT_TRUE(vpc.video.CursorHidden());
  EXPECT_EQ(sw.kit.OpenWindowCount(), 0);
}

TEST_F(FunctionKeys, AfterF3DigitsAndArrowsFollowTheNewList) {
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  // Item 3, F3, the third entry removed; then 3 is above the count, and
  // Down on the new last (2) wraps to item 0.
  KeysAt({{1, "Up"}, {2, "F3"}, {3, "Tab"}, {3.5, "Tab"}, {4, "Tab"}, {4.5, "Tab"}, {5, "Alt-D"}, {6, "F10"},
          {8, "3"}, {9, "Down"}, {10, "Enter"}});
  EXPECT_EQ(MainMenu(sw), 0);
  EXPECT_EQ(testing::Beeps(vpc), 1);

  // A list that grows again: the new third entry is chosen by its digit.
  KeysAt({{12, "F3"}, {12.2, "Tab"}, {12.4, "Tab"}, {12.6, "Tab"}, {12.8, "Tab"}});
  vpc.keyboard.TypeAt(kStart + 13000, "third");
  KeysAt({{14, "Tab"}});
  vpc.keyboard.TypeAt(kStart + 14500, "thd");
  KeysAt({{15, "F10"}, {17, "3"}});
  EXPECT_EQ(MainMenu(sw), 3);
  EXPECT_EQ(sw.state.list.Entry(3), (ConfigEntry{"Third", "THD"}));
  // Still the one beep from the first round: this time 3 is within the count and is accepted.
  EXPECT_EQ(testing::Beeps(vpc), 1);
}

TEST_F(FunctionKeys, F3EscRedrawsTheMenuUnchangedAndRestartsTheCountdown) {
  Switcher sw(vpc.pc());
  StartUp(sw, {"/S1"});
  std::vector<std::string> before;
  // Row 20 is left out because it holds the running countdown.
  for (int row = 1; row <= 19; ++row) before.push_back(vpc.RowText(row));
  std::string menuFile = vpc.ReadFile("BOOTFLIP/BootFlip.MNU");
  KeysAt({{2, "F3"}, {3, "x"}, {4, "Esc"}});
  EXPECT_EQ(MainMenu(sw), 0);  // the countdown ran out
  // Restarted when the form closed, at 10:15:24: the start message a minute later.
  EXPECT_EQ(NowSeconds(), At(10, 16, 25));
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(vpc.RowText(row), before[row - 1]) << "row " << row;
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BootFlip.MNU"), menuFile);
}

TEST_F(FunctionKeys, F4ShowsTheScreenAsFoundUntilAKey) {
  for (int column = 1; column <= 80; ++column) vpc.video.At(column, 1) = {'.', 0x07};
  const std::string prompt = "C:\\>bootflip /S1";
  for (std::size_t i = 0; i < prompt.size(); ++i)
    vpc.video.At(static_cast<int>(i) + 1, 1) = {static_cast<std::uint8_t>(prompt[i]), 0x07};
  vpc.video.SetCursor(1, 2);
  vpc.video.SetCursorShape(pc::kCursorUnderlineColour);

  // The first sample falls between F4 at 2 s and the key at 5 s, the second between that key and
  // Enter at 7 s.
  ScreenSampler sampler(vpc, {kStart + 3000, kStart + 6500});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {"/S1"});
  KeysAt({{2, "F4"}, {5, "x"}, {7, "Enter"}});
  // The x only ends the F4 view; Enter then chooses item 0.
  EXPECT_EQ(MainMenu(sw), 0);
  ASSERT_EQ(sampler.seen.size(), 2u);

  const testing::ScreenSample& found = sampler.seen[0];
  // The prompt's 16 characters plus four of the filler dots make 20.
  EXPECT_EQ(found.rows[0].substr(0, 20), prompt + "....");
  EXPECT_EQ(found.cursorColumn, 1);
  EXPECT_EQ(found.cursorRow, 2);
  EXPECT_FALSE(found.cursorHidden);
  EXPECT_GE(vpc.video.ScreenAsFoundShown(), 1);

  const testing::ScreenSample& back = sampler.seen[1];
  EXPECT_EQ(back.rows[0].substr(32, 14), " BootFlip 1.2 ");
  EXPECT_EQ(back.barAttribute, 0x50);
  EXPECT_TRUE(back.cursorHidden);
  // Restarted at 10:15:25: one second later it shows 00:59.
  EXPECT_EQ(back.rows[19].substr(17, 44), "Auto-Starting Current Configuration In 00:59");
}

TEST_F(FunctionKeys, F5NoKeepsTheCountdownRunningFromItsOldTarget) {
  ScreenSampler sampler(vpc, {kStart + 3000});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {"/S1"});
  // Shift-F6 (0, 'Y') and x are no answer.
  KeysAt({{1, "F5"}, {30, "Shift-F6"}, {31, "x"}, {32, "n"}});
  EXPECT_EQ(MainMenu(sw), 0);
  ASSERT_EQ(sampler.seen.size(), 1u);
  EXPECT_EQ(sampler.seen[0].rows[6].substr(51, 16), "Reboot PC (y/n)?");
  // Counted from the start at 10:15:20. Had the n at 10:15:52 restarted the countdown, this would
  // be 10:16:53.
  EXPECT_EQ(NowSeconds(), At(10, 16, 21));
  EXPECT_EQ(vpc.machine.Reboots(), 0);
  EXPECT_EQ(testing::Beeps(vpc), 0);
}

TEST_F(FunctionKeys, F5YesRebootsWithoutCopyingAnything) {
  vpc.WriteFile("CONFIG.SYS", "FILES=40\r\n");  // changed, yet not saved back
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  // Taken after StartUp, so that its DOS calls don't count; an equal total later means F5 and y
  // made none.
  int calls = vpc.faults().TotalCalls();
  KeysAt({{1, "Down"}, {2, "F5"}, {3, "y"}});
  RunEnd end = testing::RunUntilEnd([&] { MainMenu(sw); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(vpc.faults().TotalCalls(), calls);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG.STD"), testing::StoredContent("CONFIG.STD"));
  EXPECT_EQ(vpc.machine.Console(), "BootFlip: restart the machine now.\n");
}

}  // namespace
}  // namespace switcher
