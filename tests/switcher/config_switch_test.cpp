#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "drive_state.h"
#include "switcher/file_stamp.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;

using testing::DriveState;
using testing::FileOn;
using testing::Snapshot;

class ConfigSwitch : public ::testing::Test {
 protected:
  // Must stay declared before sw, which is constructed from its pc().
  pc::VirtualPc vpc;
  Switcher sw{vpc.pc()};
  bool failed = false;

  void SetUp() override { testing::BuildThreeConfigDrive(vpc); }
  void Start() { StartUp(sw, {}); }
  RunEnd Switch(int item) {
    return testing::RunUntilEnd([&] { SwitchConfiguration(sw, item, failed); });
  }
  void ChangeLive(const std::string& name, const std::string& content) {
    vpc.WriteFile(name, content);
    testing::SetFileTime(vpc, name, 500);
  }
};

TEST_F(ConfigSwitch, NothingHappensForItemZeroOrTheInstalledOne) {
  Start();
  // With an edited live file, a save-back made by mistake would show up in the snapshot.
  ChangeLive("CONFIG.SYS", "FILES=40\r\n");
  DriveState before = Snapshot(vpc);
  // Comparing the number of calls proves more than an unchanged drive: the switcher must not even
  // open a file for these items.
  int calls = vpc.faults().TotalCalls();
  for (int item : {0, 1}) {
    EXPECT_EQ(Switch(item).kind, RunEnd::Kind::kNone);
    EXPECT_FALSE(failed);
  }
  EXPECT_EQ(vpc.faults().TotalCalls(), calls);
  EXPECT_FALSE(sw.state.statusBoxOpen);
  EXPECT_EQ(Snapshot(vpc), before);
}

TEST_F(ConfigSwitch, InstallsThePairWithItsStampsAndRecordsIt) {
  Start();
  DriveState before = Snapshot(vpc);
  RunEnd end = Switch(2);
  EXPECT_EQ(end.kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(vpc.machine.Reboots(), 1);
  EXPECT_EQ(vpc.RowText(14, 26, 40), "Issuing Re-Boot");
  // Where the host cannot restart the machine, one line says what to do.
  EXPECT_EQ(vpc.machine.Console(),
            "BootFlip installed configuration 2, GAM (Games: no EMS, mouse driver): restart the machine to start "
            "with it.\n");

  DriveState after = Snapshot(vpc);
  EXPECT_EQ(after["CONFIG.SYS"], before["BOOTFLIP/CONFIG.GAM"]);
  EXPECT_EQ(after["AUTOEXEC.BAT"], before["BOOTFLIP/AUTOEXEC.GAM"]);
  EXPECT_EQ(after["BOOTFLIP/CONFIG.STD"], before["BOOTFLIP/CONFIG.STD"]);  // nothing to save back
  EXPECT_EQ(testing::ScratchFiles(after), std::vector<std::string>{});
  std::optional<ConfigMenu> menu = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(menu);
  ConfigMenu expected = testing::ThreeConfigs();
  expected.current = 2;
  EXPECT_EQ(*menu, expected);
}

// Only CONFIG.SYS is edited, so the stored CONFIG.STD must take over its content and stamp, while
// the stored AUTOEXEC.STD keeps its own. The save-back has to come before the new pair is
// installed, or the edit would be lost.
TEST_F(ConfigSwitch, SavesBackOnlyTheLiveFileThatChanged) {
  Start();
  ChangeLive("CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=40\r\n");
  DriveState before = Snapshot(vpc);
  EXPECT_EQ(Switch(3).kind, RunEnd::Kind::kReboot);
  DriveState after = Snapshot(vpc);
  EXPECT_EQ(after["BOOTFLIP/CONFIG.STD"], before["CONFIG.SYS"]);
  EXPECT_EQ(after["BOOTFLIP/AUTOEXEC.STD"], before["BOOTFLIP/AUTOEXEC.STD"]);
  EXPECT_EQ(after["CONFIG.SYS"], before["BOOTFLIP/CONFIG.NET"]);
}

TEST_F(ConfigSwitch, RecreatesAMissingInstalledPairFromTheLiveFiles) {
  std::filesystem::remove(vpc.Root() / "BOOTFLIP/CONFIG.STD");
  std::filesystem::remove(vpc.Root() / "BOOTFLIP/AUTOEXEC.STD");
  Start();
  DriveState before = Snapshot(vpc);
  EXPECT_EQ(Switch(2).kind, RunEnd::Kind::kReboot);
  DriveState after = Snapshot(vpc);
  EXPECT_EQ(after["BOOTFLIP/CONFIG.STD"], before["CONFIG.SYS"]);
  EXPECT_EQ(after["BOOTFLIP/AUTOEXEC.STD"], before["AUTOEXEC.BAT"]);
}

TEST_F(ConfigSwitch, CopiesALongFileWhole) {
  std::string big;
  for (int i = 0; big.size() < 10000; ++i) big += "REM line " + std::to_string(i) + "\r\n";
  big.resize(10000);
  vpc.WriteFile("BOOTFLIP/CONFIG.GAM", big);
  testing::SetFileTime(vpc, "BOOTFLIP/CONFIG.GAM", 77);
  Start();
  int readsBefore = vpc.faults().CallCount(pc::DosCall::kRead);
  EXPECT_EQ(Switch(2).kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), big);
  EXPECT_EQ(testing::StampOf(vpc, "\\CONFIG.SYS"), testing::StampOf(vpc, "\\BOOTFLIP\\CONFIG.GAM"));
  // The menu file read again (its record, then the end); the check before
  // the switch reads each file 4096 bytes at a time (3 + the empty read,
  // then 1 + 1 for the AUTOEXEC file); the copy 3200 + 3200 + 3200 + 400,
  // then the empty read; then the AUTOEXEC file.
  EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kRead) - readsBefore, 2 + (4 + 2) + (5 + 2));
}

// Start-up files as other machines keep them (LF alone, no last line end,
// trailing blanks, PC box characters; the shared samples of real machines
// too when they are at hand): byte for byte through a switch.
struct StartUpPair {
  std::filesystem::path config, autoexec;
};

void PrintTo(const StartUpPair& p, std::ostream* out) { *out << p.config << " " << p.autoexec; }

class StartUpFilesSwitch : public ConfigSwitch, public ::testing::WithParamInterface<StartUpPair> {};

TEST_P(StartUpFilesSwitch, CopiesThemByteForByte) {
  const StartUpPair& pair = GetParam();
  if (!std::filesystem::exists(pair.config) || !std::filesystem::exists(pair.autoexec))
    GTEST_SKIP() << "a shared sample is missing";
  const auto read = testing::ReadHostFile;
  vpc.WriteFile("BOOTFLIP/CONFIG.NET", read(pair.config));
  vpc.WriteFile("BOOTFLIP/AUTOEXEC.NET", read(pair.autoexec));
  Start();
  // The drivers they name are not on this drive: the question before the
  // switch, when it comes, is answered Y.
  vpc.keyboard.Press("y");
  EXPECT_EQ(Switch(3).kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), read(pair.config));
  EXPECT_EQ(vpc.ReadFile("AUTOEXEC.BAT"), read(pair.autoexec));
  EXPECT_EQ(testing::StampOf(vpc, "\\CONFIG.SYS"), testing::StampOf(vpc, "\\BOOTFLIP\\CONFIG.NET"));
}

const std::filesystem::path kOwnFiles = std::filesystem::path(BOOTFLIP_SOURCE_DIR) / "tests/fixtures/startup-files";
const std::filesystem::path kSharedFiles = std::filesystem::path(BOOTFLIP_SHARED_DIR) / "samples";

INSTANTIATE_TEST_SUITE_P(OwnFiles, StartUpFilesSwitch,
                         ::testing::Values(StartUpPair{kOwnFiles / "freedos/FDCONFIG.SYS", kOwnFiles / "network/AUTOEXEC.NET"},
                                           StartUpPair{kOwnFiles / "network/CONFIG.NET", kOwnFiles / "games/AUTOEXEC.BOX"},
                                           StartUpPair{kOwnFiles / "dos6/CONFIG.SYS", kOwnFiles / "dos6/AUTOEXEC.BAT"}));
// Only where the shared samples are: a clone without them runs the cases
// above alone.
INSTANTIATE_TEST_SUITE_P(SharedFiles, StartUpFilesSwitch,
                         ::testing::ValuesIn(std::filesystem::exists(kSharedFiles)
                                                 ? std::vector<StartUpPair>{{kSharedFiles / "falco81-DOSRetroPC/CONFIG.SYS",
                                                                             kSharedFiles / "nbajam-devpc/AUTOEXEC.BAT"}}
                                                 : std::vector<StartUpPair>{}));

struct Refusal {
  const char* what;
  const char* removeOrProtect;  // relative path
  bool protect;                 // read-only instead of removed
  const char* message;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.what; }

// WithParamInterface only adds the parameter. TestWithParam would bring in ::testing::Test a
// second time beside the one ConfigSwitch already has.
class SwitchRefused : public ConfigSwitch, public ::testing::WithParamInterface<Refusal> {};

// Each case spoils one file that the switch needs and expects the refusal before anything is
// written. The live CONFIG.SYS is edited first, so a switch that saved it back before noticing the
// obstacle would change the drive and fail the last check.
TEST_P(SwitchRefused, ChangesNothingAndTheMenuRunsAgain) {
  const Refusal& c = GetParam();
  Start();
  ChangeLive("CONFIG.SYS", "FILES=40\r\n");  // would be saved back by a switch
  std::filesystem::path path = vpc.Root() / c.removeOrProtect;
  if (c.protect)
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  else
    std::filesystem::remove(path);
  // Taken after the file was removed or protected, so that the test's own change is part of the
  // expected drive.
  DriveState before = Snapshot(vpc);
  EXPECT_EQ(Switch(2).kind, RunEnd::Kind::kNone) << c.what;
  EXPECT_TRUE(failed);
  EXPECT_TRUE(sw.state.statusBoxOpen);
  // The text starts in column 26, so its last column is 25 plus its length: "Cannot update
  // \CONFIG.SYS" has 25 characters and ends in column 50.
  EXPECT_EQ(vpc.RowText(14, 26, 25 + static_cast<int>(std::string(c.message).size())), c.message);
  EXPECT_EQ(Snapshot(vpc), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchRefused,
    ::testing::Values(Refusal{"stored CONFIG missing", "BOOTFLIP/CONFIG.GAM", false, "Cannot locate \\BOOTFLIP\\CONFIG.GAM"},
                      Refusal{"stored AUTOEXEC missing", "BOOTFLIP/AUTOEXEC.GAM", false,
                              "Cannot locate \\BOOTFLIP\\AUTOEXEC.GAM"},
                      // What must be written but is read-only is said to be so.
                      Refusal{"menu file read-only", "BOOTFLIP/BootFlip.MNU", true,
                              "Cannot Write The Read-Only \\BOOTFLIP\\BootFlip.MNU"},
                      Refusal{"live CONFIG.SYS read-only", "CONFIG.SYS", true,
                              "Cannot update read-only \\CONFIG.SYS"},
                      Refusal{"live AUTOEXEC.BAT read-only", "AUTOEXEC.BAT", true,
                              "Cannot update read-only \\AUTOEXEC.BAT"},
                      Refusal{"save-back target read-only", "BOOTFLIP/CONFIG.STD", true,
                              "Cannot update read-only \\BOOTFLIP\\CONFIG.STD"}));

// The chosen pair is only read: read-only stored files are installed.
TEST_F(ConfigSwitch, InstallsAReadOnlyStoredPair) {
  for (const char* name : {"BOOTFLIP/CONFIG.GAM", "BOOTFLIP/AUTOEXEC.GAM"})
    std::filesystem::permissions(vpc.Root() / name, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  Start();
  DriveState before = Snapshot(vpc);
  EXPECT_EQ(Switch(2).kind, RunEnd::Kind::kReboot);
  DriveState after = Snapshot(vpc);
  EXPECT_EQ(after["CONFIG.SYS"].content, before["BOOTFLIP/CONFIG.GAM"].content);
  EXPECT_EQ(after["AUTOEXEC.BAT"].content, before["BOOTFLIP/AUTOEXEC.GAM"].content);
  EXPECT_EQ(after["BOOTFLIP/CONFIG.GAM"], before["BOOTFLIP/CONFIG.GAM"]);
  EXPECT_EQ(testing::MenuOnDrive(vpc).value_or(ConfigMenu{}).current, 2);
}

TEST_F(ConfigSwitch, LongDirectoryMessagesStayInsideTheBox) {
  std::filesystem::create_directories(vpc.Root() / "A_LONG_FOLDER_NAME/FOR_THE_STORED/PAIRS");
  std::filesystem::rename(vpc.Root() / "BOOTFLIP", vpc.Root() / "A_LONG_FOLDER_NAME/FOR_THE_STORED/PAIRS/BOOTFLIP");
  std::filesystem::remove(vpc.Root() / "A_LONG_FOLDER_NAME/FOR_THE_STORED/PAIRS/BOOTFLIP/CONFIG.GAM");
  StartUp(sw, {"\\A_LONG_FOLDER_NAME\\FOR_THE_STORED\\PAIRS\\BOOTFLIP"});
  Switch(2);
  EXPECT_TRUE(failed);
  // 74 characters: the last 48 behind an arrow.
  EXPECT_EQ(vpc.RowText(14, 26, 74), "\x1A" "ER_NAME\\FOR_THE_STORED\\PAIRS\\BOOTFLIP\\CONFIG.GAM");
  EXPECT_EQ(vpc.RowText(14, 75, 75), "\xB3");  // the frame stays
}

// --- a failure at every single I/O call of a switch -------------------------

struct Sweep {
  pc::DosCall call;
  pc::DosFault fault;
  const char* what;
};

void PrintTo(const Sweep& c, std::ostream* out) { *out << c.what; }

class FaultSweep : public ::testing::TestWithParam<Sweep> {};

// Declared ahead for the test below. It is a function of its own because a failed ASSERT returns
// only from the function it stands in, so the other kind of drive is still swept.
void SweepOneDrive(const Sweep& c, bool liveConfigMissing);

TEST_P(FaultSweep, EveryFileOldOrNewAndInAgreement) {
  for (bool liveConfigMissing : {false, true}) {
    SCOPED_TRACE(liveConfigMissing ? "no live CONFIG.SYS" : "both live files edited");
    SweepOneDrive(GetParam(), liveConfigMissing);
  }
}

void SweepOneDrive(const Sweep& c, bool liveConfigMissing) {
  // A successful switch: its call count and the drive it leaves.
  pc::VirtualPc good;
  testing::BuildEditedLiveDrive(good, liveConfigMissing);
  DriveState oldDrive = Snapshot(good);
  Switcher goodSwitcher(good.pc());
  StartUp(goodSwitcher, {});
  good.faults().ClearFaults();
  int before = good.faults().CallCount(c.call);
  bool failed = false;
  ASSERT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(goodSwitcher, 2, failed); }).kind, RunEnd::Kind::kReboot);
  const int calls = good.faults().CallCount(c.call) - before;
  DriveState newDrive = Snapshot(good);
  if (c.call != pc::DosCall::kErase) {
    ASSERT_GT(calls, 0) << c.what;
  }

  for (int n = 1; n <= calls; ++n) {
    SCOPED_TRACE(std::string(c.what) + " number " + std::to_string(n));
    pc::VirtualPc vpc;
    testing::BuildEditedLiveDrive(vpc, liveConfigMissing);
    Switcher sw(vpc.pc());
    StartUp(sw, {});
    vpc.faults().FailNth(c.call, n, c.fault);
    vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 600000, "x");  // for a "Press A Key" box
    bool switchFailed = false;
    RunEnd end = testing::RunUntilEnd([&] { SwitchConfiguration(sw, 2, switchFailed); });

    // A restart only when the menu file names the new pair; every file but
    // the journal and a temporary one is old or new at once.
    DriveState drive = Snapshot(vpc);
    if (end.kind == RunEnd::Kind::kReboot) {
      std::optional<ConfigMenu> menu = testing::MenuOnDrive(vpc);
      ASSERT_TRUE(menu);
      EXPECT_EQ(menu->current, 2);
    }
    for (const auto& [name, state] : drive) {
      if (name.ends_with(".JNL") || name.ends_with(".TMP")) continue;
      EXPECT_TRUE(FileOn(oldDrive, name) == state || FileOn(newDrive, name) == state) << name << " is neither old nor new";
    }

    // The next start finishes what a journal says was not finished.
    vpc.faults().ClearFaults();
    bool journalLeft = vpc.FileExists("BOOTFLIP/BOOTFLIP.JNL");
    sw.driveLock.reset();  // the run ends (when the menu is left) before the next start
    Switcher next(vpc.pc());
    RunEnd started = testing::RunUntilEnd([&] { StartUp(next, {}); });
    EXPECT_EQ(started.kind, journalLeft ? RunEnd::Kind::kReboot : RunEnd::Kind::kNone);
    testing::ExpectSettled(vpc, oldDrive, newDrive);
  }
}

pc::DosFault Code() { return {}; }
pc::DosFault Critical() { return {pc::DosFault::Kind::kCritical, pc::kDosAccessDenied, pc::kCriticalNotReady, 0}; }
pc::DosFault ShortWrite() { return {pc::DosFault::Kind::kShortWrite, 0, 0, 10}; }

INSTANTIATE_TEST_SUITE_P(
    EveryCall, FaultSweep,
    ::testing::Values(Sweep{pc::DosCall::kOpen, Code(), "open"}, Sweep{pc::DosCall::kOpen, Critical(), "open, critical"},
                      Sweep{pc::DosCall::kCreate, Code(), "create"}, Sweep{pc::DosCall::kRead, Code(), "read"},
                      Sweep{pc::DosCall::kRead, Critical(), "read, critical"}, Sweep{pc::DosCall::kWrite, Code(), "write"},
                      Sweep{pc::DosCall::kWrite, ShortWrite(), "write, disk full"},
                      Sweep{pc::DosCall::kWrite, Critical(), "write, critical"}, Sweep{pc::DosCall::kClose, Code(), "close"},
                      Sweep{pc::DosCall::kRename, Code(), "rename"}, Sweep{pc::DosCall::kSetStamp, Code(), "stamp"},
                      Sweep{pc::DosCall::kErase, Code(), "erase"}));

}  // namespace
}  // namespace switcher
