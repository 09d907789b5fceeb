// A switch cut off at any moment, finished at the next start; damaged
// journals; leftover temporary files; a rollback that fails.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "cutting_dos.h"
#include "drive_state.h"
#include "switcher/interrupted_switch.h"
#include "switcher/switch_journal.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::DriveState;
using testing::RunEnd;
using testing::Snapshot;

constexpr const char* kJournal = "BOOTFLIP/BOOTFLIP.JNL";

std::string StatusLine(pc::VirtualPc& vpc, int row, std::string_view text) {
  return vpc.RowText(row, 26, 25 + static_cast<int>(text.size()));
}

// A start of the program on the drive up to its menu (or its restart).
RunEnd NextStart(pc::VirtualPc& vpc) {
  Switcher next(vpc.pc());
  return testing::RunUntilEnd([&] { StartUp(next, {}); });
}

// --- cut off at every call ---------------------------------------------------

// An undisturbed switch from 1 to 2 on the drive with edited live files:
// the drive before and after, and the DOS calls of the switch alone.
struct LoggedSwitch {
  DriveState oldDrive;
  DriveState newDrive;
  std::vector<testing::LoggedCall> calls;
};

LoggedSwitch LogASwitch(bool liveConfigMissing) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc, liveConfigMissing);
  LoggedSwitch logged;
  logged.oldDrive = Snapshot(vpc);
  testing::CuttingDos dos(vpc.faults(), vpc.machine);
  pc::Pc logPc = dos.Pc(vpc);
  Switcher sw(logPc);
  StartUp(sw, {});
  const std::size_t before = dos.log.size();
  bool failed = false;
  EXPECT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(sw, 2, failed); }).kind, RunEnd::Kind::kReboot);
  logged.newDrive = Snapshot(vpc);
  logged.calls.assign(dos.log.begin() + static_cast<std::ptrdiff_t>(before), dos.log.end());
  return logged;
}

// The switch from 1 to 2 on the drive, cut off at its call n; the status
// of the child process that ran it (kCutStatus when it was cut).
int SwitchCutAt(pc::VirtualPc& vpc, int n) {
  return testing::RunInChild([&] {
    testing::CuttingDos dos(vpc.faults(), vpc.machine);
    pc::Pc cutPc = dos.Pc(vpc);
    Switcher sw(cutPc);
    StartUp(sw, {});
    dos.CutAt(n);
    bool failed = false;
    testing::RunUntilEnd([&] { SwitchConfiguration(sw, 2, failed); });
  });
}

class CutSwitch : public ::testing::TestWithParam<bool> {};

TEST_P(CutSwitch, TheNextStartSettlesEveryCutAndFinishesWhatTheJournalRecords) {
  const bool liveConfigMissing = GetParam();
  const LoggedSwitch good = LogASwitch(liveConfigMissing);
  const DriveState& oldDrive = good.oldDrive;
  const DriveState& newDrive = good.newDrive;

  int finished = 0;
  for (int n = 1; n <= static_cast<int>(good.calls.size()); ++n) {
    const testing::LoggedCall& cutAt = good.calls[static_cast<std::size_t>(n) - 1];
    SCOPED_TRACE("cut at call " + std::to_string(n) + ", " + cutAt.call + " " + cutAt.name);
    pc::VirtualPc vpc;
    testing::BuildEditedLiveDrive(vpc, liveConfigMissing);
    ASSERT_EQ(SwitchCutAt(vpc, n), testing::kCutStatus);

    bool journalLeft = vpc.FileExists(kJournal);
    RunEnd started = NextStart(vpc);
    if (journalLeft) {
      ++finished;
      EXPECT_EQ(started.kind, RunEnd::Kind::kReboot);
      EXPECT_EQ(StatusLine(vpc, 14, "Issuing Re-Boot"), "Issuing Re-Boot");
      EXPECT_EQ(StatusLine(vpc, 15, kFinishingNote), kFinishingNote);
      EXPECT_EQ(Snapshot(vpc), newDrive);  // finished, and nothing saved back
    } else {
      EXPECT_EQ(started.kind, RunEnd::Kind::kNone);
      EXPECT_EQ(testing::ScratchFiles(Snapshot(vpc)), std::vector<std::string>{});
    }
    testing::ExpectSettled(vpc, oldDrive, newDrive);
  }
  EXPECT_GT(finished, 0);
}

INSTANTIATE_TEST_SUITE_P(Drives, CutSwitch, ::testing::Bool(), [](const auto& info) {
  return info.param ? std::string("NoLiveConfig") : std::string("BothLiveFilesEdited");
});

// A fault at any single call of the start that finishes a cut switch: the
// start after it settles the drive all the same.
TEST(FinishingSweep, AFaultAnywhereInTheFinishingStartIsSettledByTheNextOne) {
  const LoggedSwitch good = LogASwitch(false);
  const DriveState& oldDrive = good.oldDrive;
  const DriveState& newDrive = good.newDrive;
  // Cut just before AUTOEXEC.BAT takes its new content: CONFIG.SYS is new,
  // AUTOEXEC.BAT old, the journal there.
  int cutAt = 0;
  for (std::size_t i = 0; i < good.calls.size(); ++i)
    if (good.calls[i].call == "Rename" && good.calls[i].name == "\\AUTOEXEC.BAT") cutAt = static_cast<int>(i) + 1;
  ASSERT_GT(cutAt, 0);
  auto cutDrive = [&](pc::VirtualPc& vpc) {
    testing::BuildEditedLiveDrive(vpc);
    ASSERT_EQ(SwitchCutAt(vpc, cutAt), testing::kCutStatus);
    ASSERT_TRUE(vpc.FileExists(kJournal));
  };

  pc::VirtualPc counted;
  cutDrive(counted);
  std::array<int, pc::kDosCallKinds> calls{};
  for (int k = 0; k < pc::kDosCallKinds; ++k) calls[k] = counted.faults().CallCount(static_cast<pc::DosCall>(k));
  ASSERT_EQ(NextStart(counted).kind, RunEnd::Kind::kReboot);
  for (int k = 0; k < pc::kDosCallKinds; ++k) {
    const auto call = static_cast<pc::DosCall>(k);
    for (int n = 1; n <= counted.faults().CallCount(call) - calls[k]; ++n) {
      SCOPED_TRACE("call kind " + std::to_string(k) + " number " + std::to_string(n));
      pc::VirtualPc vpc;
      cutDrive(vpc);
      vpc.faults().FailNth(call, n, {});
      NextStart(vpc);  // finishes, or reports what it could not do
      vpc.faults().ClearFaults();
      NextStart(vpc);
      testing::ExpectSettled(vpc, oldDrive, newDrive);
    }
  }
}

TEST(SwitchSignals, HeldWhileAnyFileIsWrittenAndReleasedAfter) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  testing::CuttingDos dos(vpc.faults(), vpc.machine);
  pc::Pc cutPc = dos.Pc(vpc);
  Switcher sw(cutPc);
  StartUp(sw, {});
  EXPECT_EQ(vpc.machine.SignalHolds(), 0);
  const std::size_t before = dos.log.size();
  bool failed = false;
  ASSERT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(sw, 2, failed); }).kind, RunEnd::Kind::kReboot);
  int changes = 0;
  for (std::size_t i = before; i < dos.log.size(); ++i) {
    const testing::LoggedCall& call = dos.log[i];
    if (call.call == "Create" || call.call == "CreateNew" || call.call == "Write" || call.call == "Rename" ||
        call.call == "Erase" || call.call == "SetStamp") {
      ++changes;
      EXPECT_TRUE(call.signalsHeld) << call.call << " " << call.name;
    }
  }
  EXPECT_GT(changes, 10);
  EXPECT_EQ(vpc.machine.SignalHolds(), 1);
  EXPECT_FALSE(vpc.machine.SignalsHeld());
}

// --- a damaged journal ---------------------------------------------------------

struct BadJournal {
  const char* what;
  std::string bytes;
  bool readOnly;
  const char* message;
};

void PrintTo(const BadJournal& c, std::ostream* out) { *out << c.what; }


class DamagedJournalAtStart : public ::testing::TestWithParam<BadJournal> {};

TEST_P(DamagedJournalAtStart, IsReportedKeptAsideAndNeverCausesASaveBack) {
  const BadJournal& c = GetParam();
  for (bool halfSwitched : {false, true}) {
    SCOPED_TRACE(halfSwitched ? "CONFIG.SYS of another configuration" : "the installed pair live");
    pc::VirtualPc vpc;
    testing::BuildThreeConfigDrive(vpc);
    DriveState installed = Snapshot(vpc);
    if (halfSwitched) vpc.WriteFile("CONFIG.SYS", testing::StoredContent("CONFIG.GAM"));
    vpc.WriteFile(kJournal, c.bytes);
    if (c.readOnly)
      std::filesystem::permissions(vpc.Root() / kJournal, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
    DriveState before = Snapshot(vpc);
    Switcher sw(vpc.pc());
    RunEnd started = testing::RunUntilEnd([&] { StartUp(sw, {}); });
    EXPECT_EQ(StatusLine(vpc, 14, c.message), c.message);
    const std::string note = halfSwitched ? "Kept as BOOTFLIP.JN1; installed pair put back"
                                          : "Kept as BOOTFLIP.JN1; nothing was changed";
    EXPECT_EQ(StatusLine(vpc, 15, note), note);

    // The live files are the installed pair (put back when they were not,
    // and the machine restarts); no stored file has changed.
    EXPECT_EQ(started.kind, halfSwitched ? RunEnd::Kind::kReboot : RunEnd::Kind::kNone);
    DriveState after = Snapshot(vpc);
    ASSERT_TRUE(after.count("BOOTFLIP/BOOTFLIP.JN1"));
    EXPECT_EQ(after["BOOTFLIP/BOOTFLIP.JN1"].content, c.bytes);
    after.erase("BOOTFLIP/BOOTFLIP.JN1");
    EXPECT_EQ(after, installed);
  }
}

std::string Flipped(std::string bytes) {
  bytes[7] ^= 0x20;
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJournalAtStart,
    ::testing::Values(
        BadJournal{"checksum wrong", Flipped(testing::JournalBytes({2, "GAM"})), false, "Damaged \\BOOTFLIP\\BOOTFLIP.JNL"},
        BadJournal{"cut short", testing::JournalBytes({2, "GAM"}).substr(0, 9), false, "Damaged \\BOOTFLIP\\BOOTFLIP.JNL"},
        BadJournal{"unreadable", testing::JournalBytes({2, "GAM"}), true, "Damaged \\BOOTFLIP\\BOOTFLIP.JNL"},
        BadJournal{"no such entry", testing::JournalBytes({7, "GAM"}), false, "Switch journal does not fit the list"},
        BadJournal{"another extension", testing::JournalBytes({2, "NET"}), false, "Switch journal does not fit the list"}));

TEST(DamagedJournalAtStart, WithEveryAsideNameTakenStaysWhereItIs) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  vpc.WriteFile(kJournal, "damaged");
  for (int n = 1; n <= 9; ++n) vpc.WriteFile("BOOTFLIP/BOOTFLIP.JN" + std::to_string(n), "earlier");
  DriveState before = Snapshot(vpc);
  EXPECT_EQ(NextStart(vpc).kind, RunEnd::Kind::kNone);
  const std::string note = "It cannot be kept aside; nothing was changed";
  EXPECT_EQ(StatusLine(vpc, 15, note), note);
  EXPECT_EQ(Snapshot(vpc), before);
}

// --- finishing fails -------------------------------------------------------------

TEST(InterruptedSwitch, ThatCannotBeFinishedStaysRecordedUntilAnotherSwitchSucceeds) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  // Cut off after CONFIG.SYS was installed; since then CONFIG.GAM is gone.
  vpc.WriteFile("CONFIG.SYS", testing::StoredContent("CONFIG.GAM"));
  vpc.WriteFile(kJournal, testing::JournalBytes({2, "GAM"}));
  std::filesystem::remove(vpc.Root() / "BOOTFLIP/CONFIG.GAM");
  DriveState before = Snapshot(vpc);
  Switcher sw(vpc.pc());
  ASSERT_EQ(testing::RunUntilEnd([&] { StartUp(sw, {}); }).kind, RunEnd::Kind::kNone);
  EXPECT_EQ(StatusLine(vpc, 14, "Cannot locate \\BOOTFLIP\\CONFIG.GAM"), "Cannot locate \\BOOTFLIP\\CONFIG.GAM");
  EXPECT_EQ(StatusLine(vpc, 15, kUnfinishedNote), kUnfinishedNote);
  EXPECT_EQ(Snapshot(vpc), before);

  // Another configuration: installed whole, the half-switched live files
  // are not saved back, and the journal is gone.
  bool failed = false;
  ASSERT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(sw, 3, failed); }).kind, RunEnd::Kind::kReboot);
  DriveState after = Snapshot(vpc);
  EXPECT_FALSE(after.count(kJournal));
  EXPECT_EQ(after["BOOTFLIP/CONFIG.STD"], before["BOOTFLIP/CONFIG.STD"]);
  EXPECT_EQ(after["CONFIG.SYS"], before["BOOTFLIP/CONFIG.NET"]);
  EXPECT_EQ(after["AUTOEXEC.BAT"], before["BOOTFLIP/AUTOEXEC.NET"]);
  EXPECT_EQ(testing::MenuOnDrive(vpc)->current, 3);
}

// The renames of a switch: the journal, CONFIG.SYS, AUTOEXEC.BAT, the menu
// file; then, putting back, CONFIG.SYS (and AUTOEXEC.BAT).
struct FailedRollback {
  const char* what;
  int failingRename;  // this one and the first rename of the putting back fail
  RunEnd::Kind end;
  int exitCode;  // for an exit
};

void PrintTo(const FailedRollback& c, std::ostream* out) { *out << c.what; }

class RollbackFails : public ::testing::TestWithParam<FailedRollback> {};

TEST_P(RollbackFails, IsReportedAndTheNextStartFinishesTheSwitch) {
  const FailedRollback& c = GetParam();
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  DriveState before = Snapshot(vpc);
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  vpc.faults().FailNth(pc::DosCall::kRename, c.failingRename, {});
  vpc.faults().FailNth(pc::DosCall::kRename, c.failingRename + 1, {});
  bool failed = false;
  RunEnd end = testing::RunUntilEnd([&] { SwitchConfiguration(sw, 2, failed); });
  EXPECT_EQ(end.kind, c.end);
  if (c.end == RunEnd::Kind::kExit) {
    // The menu file's fatal error, and the note after it on the console.
    EXPECT_EQ(end.exitCode, c.exitCode);
    EXPECT_NE(vpc.machine.Console().find(std::string(kUnfinishedNote) + "\n"), std::string::npos)
        << vpc.machine.Console();
  } else {
    EXPECT_TRUE(failed);
    EXPECT_EQ(StatusLine(vpc, 14, "Cannot update \\AUTOEXEC.BAT"), "Cannot update \\AUTOEXEC.BAT");
    EXPECT_EQ(StatusLine(vpc, 15, kUnfinishedNote), kUnfinishedNote);
  }
  EXPECT_TRUE(vpc.FileExists(kJournal));
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), before["BOOTFLIP/CONFIG.GAM"].content);

  vpc.faults().ClearFaults();
  sw.driveLock.reset();  // the run ends (when the menu is left) before the next start
  EXPECT_EQ(NextStart(vpc).kind, RunEnd::Kind::kReboot);
  DriveState after = Snapshot(vpc);
  EXPECT_EQ(after["CONFIG.SYS"], before["BOOTFLIP/CONFIG.GAM"]);
  EXPECT_EQ(after["AUTOEXEC.BAT"], before["BOOTFLIP/AUTOEXEC.GAM"]);
  EXPECT_EQ(testing::MenuOnDrive(vpc)->current, 2);
  EXPECT_FALSE(after.count(kJournal));
}

INSTANTIATE_TEST_SUITE_P(Cases, RollbackFails,
                         ::testing::Values(FailedRollback{"after AUTOEXEC.BAT", 3, RunEnd::Kind::kNone, 0},
                                           FailedRollback{"after the menu file", 4, RunEnd::Kind::kExit,
                                                          pc::kDosAccessDenied}));

// --- leftover temporary files ---------------------------------------------------

// What a cut-off replace of each file a switch writes left is erased; a
// user's own files of the names the program once used stay.
TEST(LeftoverTemporaries, AreErasedAtStartWithOrWithoutAJournal) {
  const char* leftovers[] = {"CONFIG.SYS.~BF1",          "AUTOEXEC.BAT.~BF2",       "BOOTFLIP/BootFlip.MNU.~BF1",
                             "BOOTFLIP/BOOTFLIP.JNL.~BF1", "BOOTFLIP/CONFIG.STD.~BF1", "BOOTFLIP/AUTOEXEC.STD.~BF3"};
  for (bool journal : {false, true}) {
    SCOPED_TRACE(journal ? "with a journal" : "without a journal");
    pc::VirtualPc vpc;
    testing::BuildThreeConfigDrive(vpc);
    for (const char* leftover : leftovers) vpc.WriteFile(leftover, "half a file");
    vpc.WriteFile("BOOTFLIP.TMP", "the user's own");
    vpc.WriteFile("BOOTFLIP/BOOTFLIP.TMP", "the user's own");
    if (journal) vpc.WriteFile(kJournal, testing::JournalBytes({3, "NET"}));
    EXPECT_EQ(NextStart(vpc).kind, journal ? RunEnd::Kind::kReboot : RunEnd::Kind::kNone);
    EXPECT_EQ(testing::ScratchFiles(Snapshot(vpc)), std::vector<std::string>{});
    EXPECT_TRUE(vpc.FileExists("BOOTFLIP.TMP"));
    EXPECT_TRUE(vpc.FileExists("BOOTFLIP/BOOTFLIP.TMP"));
    EXPECT_FALSE(vpc.FileExists(kJournal));
  }
}

}  // namespace
}  // namespace switcher
