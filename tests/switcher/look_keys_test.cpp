// The checks and differences in the menu: the question before a switch to
// a pair with an error, F6's findings and F7's differences in a box that
// scrolls, and the key line that names them.
#include <gtest/gtest.h>

#include "drive_state.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;

// Keys are scheduled on the virtual clock before the menu runs, and a ScreenSampler copies the
// screen at chosen moments between them, so a test can check boxes that are gone again by the time
// the run ends.
class LookKeys : public ::testing::Test {
 protected:
  pc::VirtualPc vpc;
  std::int64_t start = 0;

  // The three-configuration drive, GAM's CONFIG naming missing drivers.
  void SetUp() override {
    testing::BuildThreeConfigDrive(vpc);
    std::string config = "DEVICE=C:\\DOS\\GONE.SYS\r\n";
    for (int n = 1; n <= 19; ++n) config += "DEVICE=C:\\DRV\\LOST" + std::to_string(n) + ".SYS\r\n";
    vpc.WriteFile("BOOTFLIP/CONFIG.GAM", config);
    start = vpc.clock.Milliseconds();
  }
  // Takes seconds counted from start and turns them into milliseconds: 1.5 becomes start + 1500.
  // It only queues the keys, so it has to come before the call that runs the menu.
  void KeysAt(const std::vector<std::pair<double, std::string>>& keys) {
    for (const auto& [second, key] : keys) vpc.keyboard.PressAt(start + static_cast<std::int64_t>(second * 1000), key);
  }
};

TEST_F(LookKeys, ASwitchToAPairWithAnErrorAsksAndNKeepsEverything) {
  testing::DriveState before = testing::Snapshot(vpc);
  // 1500 ms lies between the "2" at 1 s and the "n" at 2 s, while the question is up. The Switcher
  // must be built on sampler.Pc() for the sample to be taken.
  testing::ScreenSampler sampler(vpc, {start + 1500});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {});
  KeysAt({{1, "2"}, {2, "n"}, {3, "Esc"}});
  EXPECT_EQ(testing::RunUntilEnd([&] { RunMenu(sw); }).kind, RunEnd::Kind::kExit);
  ASSERT_EQ(sampler.seen.size(), 1u);
  const testing::ScreenSample& asked = sampler.seen[0];
  // Text takes column, row and length, whereas RowText takes the row first and then the first and
  // last column.
  EXPECT_EQ(asked.Text(26, 13, 33), "GAM has 20 errors (F6 lists them)");
  EXPECT_EQ(asked.Text(26, 14, 49), "CONFIG.GAM 1: C:\\DOS\\GONE.SYS is not on the drive");
  EXPECT_EQ(asked.Text(26, 15, 13), "CONFIG.GAM 2:");
  EXPECT_EQ(asked.Text(26, 16, 13), "CONFIG.GAM 3:");
  EXPECT_EQ(asked.Text(52, 7, 20), "Switch anyway (y/n)?");
  EXPECT_EQ(testing::Snapshot(vpc), before);
  // Catches a file that was created and removed again, which the two equal snapshots would not
  // show.
  EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kCreate), 0);
}

TEST_F(LookKeys, YInstallsThePairAllTheSame) {
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  KeysAt({{1, "2"}, {2, "y"}});
  EXPECT_EQ(testing::RunUntilEnd([&] { RunMenu(sw); }).kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), vpc.ReadFile("BOOTFLIP/CONFIG.GAM"));
  EXPECT_EQ(testing::MenuOnDrive(vpc)->current, 2);
}

TEST_F(LookKeys, APairWithoutErrorsIsInstalledWithoutAQuestion) {
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  // No answer is queued: if a question came up, the run would end with kKeysOut instead of
  // kReboot.
  KeysAt({{1, "3"}});
  EXPECT_EQ(testing::RunUntilEnd([&] { RunMenu(sw); }).kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(testing::MenuOnDrive(vpc)->current, 3);
}

TEST_F(LookKeys, F6ShowsTheHighlightedFindingsInABoxThatScrolls) {
  // Each sample falls half a second after a key: F6, PgDn, Right and the first Esc.
  testing::ScreenSampler sampler(vpc, {start + 2500, start + 3500, start + 4500, start + 5500});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {});
  const std::string itemRow = vpc.RowText(11);
  KeysAt({{1, "Down"}, {1.5, "Down"}, {2, "F6"}, {3, "PgDn"}, {4, "Right"}, {5, "Esc"}, {6, "Esc"}});
  // MainMenu is called directly, so the last Esc returns 0 here; through RunMenu it ends the
  // program.
  EXPECT_EQ(MainMenu(sw), 0);
  ASSERT_EQ(sampler.seen.size(), 4u);
  const testing::ScreenSample& first = sampler.seen[0];
  EXPECT_NE(first.Text(1, 5, 80).find(" Check of \\BOOTFLIP\\CONFIG.GAM and \\BOOTFLIP\\AUTOEXEC.GAM "),
            std::string::npos);
  EXPECT_EQ(first.Text(6, 24, 54), "F6 - Check Files          F7 - Compare With Live Files");
  EXPECT_EQ(first.Text(5, 6, 66), "\\BOOTFLIP\\CONFIG.GAM:1: error: C:\\DOS\\GONE.SYS is not on the drive");
  // Rows 6 to 20 hold 15 findings, so row 20 shows finding 15.
  EXPECT_EQ(first.Text(5, 20, 27), "\\BOOTFLIP\\CONFIG.GAM:15: er");
  EXPECT_NE(first.Text(1, 21, 80).find(" Lines 1-15 of 20 "), std::string::npos);
  const testing::ScreenSample& paged = sampler.seen[1];
  // A page down stops where the last finding fills the bottom row: 20 - 15 + 1 = 6, not 16.
  EXPECT_EQ(paged.Text(5, 6, 27), "\\BOOTFLIP\\CONFIG.GAM:6: err");
  EXPECT_EQ(paged.Text(5, 20, 27), "\\BOOTFLIP\\CONFIG.GAM:20: er");
  EXPECT_NE(paged.Text(1, 21, 80).find(" Lines 6-20 of 20 "), std::string::npos);
  // One Right moves the text by 8 columns, so "\BOOTFLI" is cut from the left.
  EXPECT_EQ(sampler.seen[2].Text(5, 6, 19), "P\\CONFIG.GAM:6: err") << "Right shows what lies beyond";
  // Closed: the menu as it was, the bar where it was.
  EXPECT_EQ(sampler.seen[3].Text(1, 11, 80), itemRow);
  EXPECT_EQ(vpc.RowText(11), itemRow);
}

TEST_F(LookKeys, F7ShowsWhatTheNextSaveBackWouldStore) {
  // Only the FILES line differs from the stored CONFIG.STD, so the diff is a single hunk over all
  // four lines.
  vpc.WriteFile("CONFIG.SYS", "REM CONFIG.STD\r\nFILES=40\r\nBUFFERS=20\r\nREM end of CONFIG.STD\r\n");
  testing::ScreenSampler sampler(vpc, {start + 1500, start + 3500});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {});
  KeysAt({{1, "F7"}, {2, "Esc"}, {3, "Up"}, {3.2, "F7"}, {4, "Esc"}, {5, "Esc"}});
  EXPECT_EQ(MainMenu(sw), 0);
  ASSERT_EQ(sampler.seen.size(), 2u);
  const testing::ScreenSample& installed = sampler.seen[0];
  EXPECT_NE(installed.Text(1, 5, 80).find(" Configuration STD against the live files "), std::string::npos);
  // The stored file is the old side and the live file the new one, the direction in which a
  // save-back would change it.
  const std::vector<std::string> diff = {"--- C:\\BOOTFLIP\\CONFIG.STD", "+++ C:\\CONFIG.SYS", "@@ -1,4 +1,4 @@",
                                         " REM CONFIG.STD", "-FILES=30", "+FILES=40"};
  for (std::size_t i = 0; i < diff.size(); ++i)
    EXPECT_EQ(installed.Text(5, 6 + static_cast<int>(i), diff[i].size()), diff[i]);
  const testing::ScreenSample& other = sampler.seen[1];
  EXPECT_EQ(other.Text(5, 6, 26), "--- C:\\BOOTFLIP\\CONFIG.NET");
}

}  // namespace
}  // namespace switcher
