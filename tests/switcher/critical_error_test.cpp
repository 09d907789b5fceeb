#include <gtest/gtest.h>

#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;

// One critical-error record serves the whole run: a critical error during
// the switcher's disk work is read and cleared there, so the editor's next
// I/O check never reports it.
TEST(SwitcherCriticalErrors, AFailedSwitchTakesItsCriticalError) {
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
  EXPECT_FALSE(sw.critical.criticalPending);
  EXPECT_EQ(editor::CheckIoResult(sw.critical, vpc.pc().dos), 0);
}

TEST(SwitcherCriticalErrors, TheRecordIsInstalledBeforeAnyFileWork) {
  pc::VirtualPc vpc;
  Switcher sw(vpc.pc());
  vpc.faults().FailNth(pc::DosCall::kOpen, 1, {pc::DosFault::Kind::kCritical, 0, pc::kCriticalWriteProtected});
  pc::DosHandle handle = -1;
  vpc.pc().dos.Open("\\CONFIG.SYS", handle);
  EXPECT_TRUE(sw.critical.criticalPending);
  EXPECT_TRUE(TakeCriticalError(sw));
  EXPECT_FALSE(TakeCriticalError(sw));
}

}  // namespace
}  // namespace switcher
