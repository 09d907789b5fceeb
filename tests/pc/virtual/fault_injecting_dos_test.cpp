// The fault injector: nth-call and name faults, critical errors returned
// with the failed call's status, short writes.
#include "pc/virtual/fault_injecting_dos.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

// Each test plans faults through faults, makes its calls through dos, and checks both the returned
// status and what the drive then holds. The two names lead to the same injector, so a call on dos
// is counted and may be failed there before it reaches the host's files. The three helpers build
// the plans by position: kind, code, critical error, byte count. An nth-call fault is spent once
// it fires, while a name fault stays until ClearFaults. The last test works without the fixture
// and puts an injector of its own over a HostDos.
DosFault Code(int code) { return DosFault{DosFault::Kind::kCode, code}; }
DosFault Critical(std::uint8_t code) { return DosFault{DosFault::Kind::kCritical, 0, code}; }
DosFault ShortWrite(std::uint16_t bytes) { return DosFault{DosFault::Kind::kShortWrite, 0, 0, bytes}; }

// A status's code and critical error, for comparing with the expected pair.
struct Failure {
  int code;
  DosCritical critical;
  friend bool operator==(const Failure&, const Failure&) = default;
};
// Keeps the code and the critical error together, so a check on a Failure notices when either one
// is wrong.
Failure FailureOf(const DosStatus& status) { return {status.code, status.critical}; }
std::ostream& operator<<(std::ostream& out, const Failure& f) { return out << DosStatus(f.code, f.critical); }

class FaultInjectingDosTest : public testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so call counts start at zero and no fault is
  // left over from another test. Later checks rely on these contents: BOOTFLIP/CONFIG.1 is 3 bytes
  // long and CONFIG.SYS is 10.
  void SetUp() override {
    vpc.BuildDrive({{"CONFIG.SYS", "FILES=20\r\n"}, {"BOOTFLIP/CONFIG.1", "one"}});
  }

  // Returns the status of the open alone; a close that goes wrong is reported as a test failure
  // but does not change the result. Closing here keeps handles from piling up, and it adds a
  // kClose call for each open that succeeds.
  DosStatus OpenClose(std::string_view name) {
    DosHandle handle = -1;
    const DosStatus result = dos.Open(name, handle);
    if (result == kDosOk) {
      EXPECT_EQ(dos.Close(handle), kDosOk);
    }
    return result;
  }

  // Must stay ahead of the two references, which are initialised from it in order of declaration.
  VirtualPc vpc;
  FaultInjectingDos& faults = vpc.faults();
  Dos& dos = vpc.pc().dos;
};

TEST_F(FaultInjectingDosTest, PassesCallsAndResultsThrough) {
  DosHandle handle = -1;
  EXPECT_EQ(FailureOf(dos.Open("MISSING.TXT", handle)), (Failure{kDosFileNotFound, {}}));
  ASSERT_TRUE(dos.Open("config.sys", handle).ok());
  char buffer[16];
  std::uint16_t got = 0;
  EXPECT_TRUE(dos.Read(handle, buffer, sizeof buffer, got).ok());
  EXPECT_EQ(std::string(buffer, got), "FILES=20\r\n");
  EXPECT_TRUE(dos.Close(handle).ok());
  EXPECT_EQ(FailureOf(dos.Close(handle)), (Failure{kDosInvalidHandle, {}}));
  // Refused calls are counted as well: the open of MISSING.TXT and the second close bring the
  // total to 2 + 1 + 2 = 5.
  EXPECT_EQ(faults.CallCount(DosCall::kOpen), 2);
  EXPECT_EQ(faults.CallCount(DosCall::kRead), 1);
  EXPECT_EQ(faults.CallCount(DosCall::kClose), 2);
  EXPECT_EQ(faults.TotalCalls(), 5);
}

TEST_F(FaultInjectingDosTest, NthCallFailsOnceCountedFromNow) {
  EXPECT_EQ(OpenClose("CONFIG.SYS"), kDosOk);
  // One open has already gone by, but n counts from here: the second open of the test passes, the
  // third fails, and the fourth passes because the fault is spent.
  faults.FailNth(DosCall::kOpen, 2, Code(kDosTooManyOpenFiles));
  EXPECT_EQ(OpenClose("CONFIG.SYS"), kDosOk);
  EXPECT_EQ(FailureOf(OpenClose("CONFIG.SYS")), (Failure{kDosTooManyOpenFiles, {}}));
  EXPECT_EQ(OpenClose("CONFIG.SYS"), kDosOk);
  EXPECT_EQ(faults.CallCount(DosCall::kOpen), 4) << "the failed call counts too";

  // Other kinds are counted apart.
  faults.FailNth(DosCall::kErase, 1, Code(kDosAccessDenied));
  EXPECT_EQ(OpenClose("CONFIG.SYS"), kDosOk);
  EXPECT_EQ(dos.Erase("CONFIG.SYS"), kDosAccessDenied);
  EXPECT_TRUE(vpc.FileExists("CONFIG.SYS")) << "a failed erase erases nothing";
  EXPECT_EQ(dos.Erase("CONFIG.SYS"), kDosOk);
  EXPECT_FALSE(vpc.FileExists("CONFIG.SYS"));
}

TEST_F(FaultInjectingDosTest, FailedCallsLeaveTheDriveAlone) {
  faults.FailNth(DosCall::kCreate, 1, Code(kDosAccessDenied));
  faults.FailNth(DosCall::kRename, 1, Code(kDosAccessDenied));
  DosHandle handle = 42;
  EXPECT_EQ(dos.Create("CONFIG.SYS", handle), kDosAccessDenied);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), "FILES=20\r\n") << "not emptied";
  EXPECT_EQ(dos.Rename("CONFIG.SYS", "CONFIG.BAK"), kDosAccessDenied);
  EXPECT_FALSE(vpc.FileExists("CONFIG.BAK"));

  ASSERT_EQ(dos.Open("CONFIG.SYS", handle), kDosOk);
  faults.FailNth(DosCall::kSetStamp, 1, Code(kDosAccessDenied));
  // The test does not know which stamp the file was given, so it compares a reading from before
  // the refused call with one from after it.
  DosStamp before, after;
  ASSERT_EQ(dos.GetStamp(handle, before), kDosOk);
  EXPECT_EQ(dos.SetStamp(handle, DosStamp{0x2121, 0}), kDosAccessDenied);
  ASSERT_EQ(dos.GetStamp(handle, after), kDosOk);
  EXPECT_EQ(after, before);

  // A failed close still gives the handle up: nothing stays open.
  faults.FailNth(DosCall::kClose, 1, Code(kDosAccessDenied));
  EXPECT_EQ(dos.Close(handle), kDosAccessDenied);
  // The fault was used up by the close above, so this error means that the handle is really gone.
  // The host DOS is then asked directly, to show that the file was closed beneath the injector
  // too.
  EXPECT_EQ(dos.Close(handle), kDosInvalidHandle);
  EXPECT_EQ(vpc.hostDos().Close(handle), kDosInvalidHandle);
}

TEST_F(FaultInjectingDosTest, NameFaultsMatchEverySpellingOfTheName) {
  // Names are compared in a normal form: case, slash direction, drive letter and a missing leading
  // backslash make no difference, and "." and ".." are resolved first. So
  // \CONFIG.SYS\..\BOOTFLIP\.\CONFIG.1 becomes \BOOTFLIP\CONFIG.1, although CONFIG.SYS is a file
  // and not a folder.
  faults.FailOnName(DosCall::kOpen, "\\BOOTFLIP\\CONFIG.1", Code(kDosAccessDenied));
  const char* same[] = {"BOOTFLIP\\CONFIG.1", "c:\\bootflip\\config.1", "C:BootFlip/Config.1",
                        "\\CONFIG.SYS\\..\\BOOTFLIP\\.\\CONFIG.1", "D:\\BOOTFLIP\\CONFIG.1"};
  for (const char* name : same) {
    SCOPED_TRACE(name);
    EXPECT_EQ(OpenClose(name), kDosAccessDenied);
  }
  EXPECT_EQ(OpenClose("CONFIG.SYS"), kDosOk);
  // The faulted name is only the beginning of this one. The whole name has to match, so the call
  // reaches the drive, which finds no such file.
  EXPECT_EQ(OpenClose("BOOTFLIP\\CONFIG.10"), kDosFileNotFound);
  faults.ClearFaults();
  EXPECT_EQ(OpenClose("BOOTFLIP\\CONFIG.1"), kDosOk);
}

TEST_F(FaultInjectingDosTest, OpenReadAndCreateNewMeetTheOpenAndCreateFaults) {
  faults.FailOnName(DosCall::kOpen, "CONFIG.SYS", Code(kDosAccessDenied));
  faults.FailNth(DosCall::kCreate, 1, Code(kDosPathNotFound));
  DosHandle handle = -1;
  EXPECT_EQ(faults.OpenRead("config.sys", handle), kDosAccessDenied);
  EXPECT_EQ(faults.CreateNew("NEW.TMP", handle), kDosPathNotFound);
  EXPECT_FALSE(vpc.FileExists("NEW.TMP"));
  EXPECT_EQ(faults.CallCount(DosCall::kOpen), 1);
  EXPECT_EQ(faults.CallCount(DosCall::kCreate), 1);
  // The create fault is spent, so this call makes the file. The refusal of the second CreateNew
  // then comes from the file being there, not from a fault.
  ASSERT_EQ(faults.CreateNew("NEW.TMP", handle), kDosOk);
  EXPECT_EQ(faults.Close(handle), kDosOk);
  EXPECT_EQ(faults.CreateNew("NEW.TMP", handle), kDosFileExists);
}

TEST_F(FaultInjectingDosTest, NameFaultsOnHandleCallsFollowTheNameOpened) {
  // A read is given only a handle, so the injector has to remember which name each handle was
  // opened with.
  faults.FailOnName(DosCall::kRead, "CONFIG.SYS", Code(kDosReadFailed));
  DosHandle live = -1, stored = -1;
  ASSERT_EQ(dos.Open("c:\\config.sys", live), kDosOk);
  ASSERT_EQ(dos.Open("BOOTFLIP\\CONFIG.1", stored), kDosOk);
  char buffer[8];
  // Starts at a value no read here would give, so the zero after the failed read shows that the
  // call set it.
  std::uint16_t got = 99;
  EXPECT_EQ(dos.Read(live, buffer, sizeof buffer, got), kDosReadFailed);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(dos.Read(stored, buffer, sizeof buffer, got), kDosOk);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(dos.Read(live, buffer, sizeof buffer, got), kDosReadFailed) << "every call on the name";
  EXPECT_EQ(dos.Close(live), kDosOk);
  EXPECT_EQ(dos.Close(stored), kDosOk);

  // A handle number used again for another name is not caught by the old one.
  ASSERT_EQ(dos.Open("BOOTFLIP\\CONFIG.1", stored), kDosOk);
  // The check below means something only if the number is the same: a name left behind for the old
  // handle would make this read fail.
  EXPECT_EQ(stored, live);
  EXPECT_EQ(dos.Read(stored, buffer, sizeof buffer, got), kDosOk);
  EXPECT_EQ(dos.Close(stored), kDosOk);
}

TEST_F(FaultInjectingDosTest, RenameNameFaultsCatchEitherName) {
  // The first rename is caught by its new name and the second by its old one. The third has the
  // faulted name on neither side and goes through.
  faults.FailOnName(DosCall::kRename, "CONFIG.BAK", Code(kDosAccessDenied));
  EXPECT_EQ(dos.Rename("CONFIG.SYS", "config.bak"), kDosAccessDenied);
  EXPECT_EQ(dos.Rename("CONFIG.BAK", "CONFIG.SYS"), kDosAccessDenied);
  EXPECT_EQ(dos.Rename("CONFIG.SYS", "CONFIG.OLD"), kDosOk);
  EXPECT_EQ(vpc.ReadFile("CONFIG.OLD"), "FILES=20\r\n");
}

TEST_F(FaultInjectingDosTest, ShortWriteWritesPartAndSaysNothing) {
  DosHandle handle = -1;
  ASSERT_EQ(dos.Create("AUTOEXEC.BAT", handle), kDosOk);
  // Only "HEL" of "HELLO" goes out, yet the status is ok, so a caller learns of the loss only by
  // comparing written with the 5 bytes it asked for. The next write carries on at position 3,
  // which gives "HEL!!".
  faults.FailNth(DosCall::kWrite, 1, ShortWrite(3));
  std::uint16_t written = 0;
  EXPECT_TRUE(dos.Write(handle, "HELLO", 5, written).ok());
  EXPECT_EQ(written, 3);
  EXPECT_EQ(dos.Write(handle, "!!", 2, written), kDosOk);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("AUTOEXEC.BAT"), "HEL!!");

  // More bytes allowed than asked for: all of them go out.
  ASSERT_EQ(dos.Create("AUTOEXEC.BAT", handle), kDosOk);
  faults.FailOnName(DosCall::kWrite, "AUTOEXEC.BAT", ShortWrite(100));
  EXPECT_EQ(dos.Write(handle, "ab", 2, written), kDosOk);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("AUTOEXEC.BAT"), "ab");

  // A disk with no room at all lets nothing through, and cuts nothing off
  // (writing no bytes would cut the file at the position).
  ASSERT_EQ(dos.Open("CONFIG.SYS", handle), kDosOk);
  char buffer[5];
  std::uint16_t got = 0;
  // Moves the position to 5, inside the 10 bytes of the file. If the injector passed the write on
  // with a length of 0, the file would be cut down to "FILES".
  ASSERT_EQ(dos.Read(handle, buffer, sizeof buffer, got), kDosOk);
  faults.FailNth(DosCall::kWrite, 1, ShortWrite(0));
  written = 99;
  EXPECT_TRUE(dos.Write(handle, "xx", 2, written).ok());
  EXPECT_EQ(written, 0);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), "FILES=20\r\n");
}

TEST_F(FaultInjectingDosTest, ShortWriteIsOnlyForWrites) {
  // A plan that makes no sense is refused when it is set, not when the call comes. Calls are
  // counted from 1, so an n of 0 is refused too.
  EXPECT_THROW(faults.FailNth(DosCall::kRead, 1, ShortWrite(1)), std::invalid_argument);
  EXPECT_THROW(faults.FailOnName(DosCall::kCreate, "X", ShortWrite(1)), std::invalid_argument);
  EXPECT_THROW(faults.FailNth(DosCall::kOpen, 0, Code(2)), std::invalid_argument);
}

TEST_F(FaultInjectingDosTest, WriteProtectedDiskRaisesTheCriticalErrorThenFails) {
  // What a read-only file system does to the host services, injected.
  faults.FailOnName(DosCall::kCreate, "CONFIG.SYS", Critical(kCriticalWriteProtected));
  DosHandle handle = -1;
  EXPECT_EQ(FailureOf(dos.Create("C:\\CONFIG.SYS", handle)),
            (Failure{kDosAccessDenied, RaisedCritical(kCriticalWriteProtected)}));
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), "FILES=20\r\n");

  ASSERT_EQ(dos.Create("NEW.TXT", handle), kDosOk);
  faults.FailNth(DosCall::kWrite, 1, Critical(kCriticalWriteProtected));
  std::uint16_t written = 9;
  EXPECT_EQ(FailureOf(dos.Write(handle, "data", 4, written)),
            (Failure{kDosWriteFailed, RaisedCritical(kCriticalWriteProtected)}));
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(dos.Close(handle).ok()) << "the next call raises nothing of the last one's";
  EXPECT_EQ(vpc.ReadFile("NEW.TXT"), "");

  ASSERT_EQ(dos.Open("NEW.TXT", handle), kDosOk);
  // NEW.TXT is empty, so an ordinary read would succeed with 0 bytes; the failure can come only
  // from the fault.
  faults.FailNth(DosCall::kRead, 1, Critical(kCriticalGeneralFailure));
  char buffer[4];
  std::uint16_t got = 9;
  EXPECT_EQ(FailureOf(dos.Read(handle, buffer, 4, got)),
            (Failure{kDosReadFailed, RaisedCritical(kCriticalGeneralFailure)}));
  EXPECT_TRUE(dos.Close(handle).ok());
}

TEST(FaultInjectingDosPassing, CriticalErrorsOfTheInnerDosComeBackThroughTheInjector) {
  VirtualPc vpc;
  // The printer's path lies in a folder that the drive does not have. Creating PRN still succeeds,
  // and the error shows up only at the write.
  HostDos inner(HostDosOptions{vpc.Root(), vpc.Root() / "no" / "printer"});
  auto writeToPrinter = [](Dos& dos) {
    DosHandle handle = -1;
    EXPECT_EQ(dos.Create("PRN", handle), kDosOk);
    std::uint16_t written = 0;
    const DosStatus result = dos.Write(handle, "x", 1, written);
    EXPECT_TRUE(dos.Close(handle).ok()) << "the close raises nothing of the write's";
    return result;
  };
  // No fault is planned here, so the injector has to hand back the inner status whole. The same
  // steps on inner alone give the result to compare with.
  FaultInjectingDos outer(inner);
  EXPECT_EQ(FailureOf(writeToPrinter(outer)), (Failure{kDosWriteFailed, RaisedCritical(kCriticalNotReady)}));
  EXPECT_EQ(FailureOf(writeToPrinter(inner)), (Failure{kDosWriteFailed, RaisedCritical(kCriticalNotReady)}));
}

}  // namespace
}  // namespace pc
