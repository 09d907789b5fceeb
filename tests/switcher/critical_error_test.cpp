#include <gtest/gtest.h>

#include <string>

#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;

// The whole screen as one text, rows joined by newlines.
std::string ScreenText(pc::VirtualPc& vpc) {
  std::string text;
  for (int row = 1; row <= pc::kScreenRows; ++row) text += vpc.RowText(row) + "\n";
  return text;
}

// A critical error while the menu file is read again before a switch: the
// file is not known to hold the list, and the switch stops before any copy.
TEST(SwitcherCriticalErrors, ACriticalErrorReadingTheMenuStopsTheSwitch) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  vpc.faults().FailNth(pc::DosCall::kOpen, 1, {pc::DosFault::Kind::kCritical, 0, pc::kCriticalNotReady});
  const int opensBefore = vpc.faults().CallCount(pc::DosCall::kOpen);
  testing::PressApart(vpc, {"2", "Esc"});
  RunEnd end = testing::RunUntilEnd([&] { RunMenu(sw); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  EXPECT_GT(vpc.faults().CallCount(pc::DosCall::kOpen), opensBefore);
  EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kCreate), 0);  // the switch stopped before any copy
}

// A critical error while the pair is checked, in the lookup of a file a
// line names: the drive fails, so nothing is switched, though the open's
// code alone (access denied) would have said the file is there.
TEST(SwitcherCriticalErrors, ACriticalErrorCheckingThePairStopsTheSwitch) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  vpc.WriteFile("BOOTFLIP/CONFIG.GAM", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=30\r\n");
  const std::string liveBefore = vpc.ReadFile("CONFIG.SYS");
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  vpc.faults().FailOnName(pc::DosCall::kOpen, "\\DOS\\HIMEM.SYS",
                          {pc::DosFault::Kind::kCritical, 0, pc::kCriticalGeneralFailure});
  testing::PressApart(vpc, {"2"});
  RunEnd end = testing::RunUntilEnd([&] { RunMenu(sw); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kKeysOut);
  EXPECT_NE(ScreenText(vpc).find("Cannot read the files of GAM"), std::string::npos) << ScreenText(vpc);
  EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kCreate), 0);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), liveBefore);
}

}  // namespace
}  // namespace switcher
