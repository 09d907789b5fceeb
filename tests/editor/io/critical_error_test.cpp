/*
 * Checks how a DOS critical error travels from the handler to the caller that asks for it. The
 * handler leaves its code in a record, and CheckIoResult combines that record with DOS's own
 * pending result into one 16-bit value, the critical code in the high byte and the I/O result in
 * the low one. A check also clears what it reports, so it has to follow the operation it belongs
 * to, and a second check returns 0.
 */
#include <gtest/gtest.h>

#include "editor/io/critical_error.h"
#include "pc/virtual_pc.h"

namespace editor {
namespace {

// Writing to a write-protected or unready drive: DOS calls the handler,
// which only notes the code; the call fails as an ignored critical error.
class CriticalErrorTest : public ::testing::Test {
 protected:
  CriticalErrorTest() { InstallCriticalHandler(record, vpc.pc().dos); }
  int CreateFile() {
    pc::DosHandle handle = -1;
    int result = vpc.pc().dos.Create("\\A.TXT", handle);
    // Only a successful create yields a handle to close.
    if (result == pc::kDosOk) vpc.pc().dos.Close(handle);
    return result;
  }
  pc::VirtualPc vpc;
  CriticalErrorRecord record;
};

TEST_F(CriticalErrorTest, OneCriticalErrorIsReportedByExactlyOneCheck) {
  // Only the first create fails, so the second one below can show that no error is left over.
  vpc.faults().FailNth(pc::DosCall::kCreate, 1, {pc::DosFault::Kind::kCritical, pc::kDosAccessDenied, pc::kCriticalNotReady});
  EXPECT_NE(CreateFile(), pc::kDosOk);
  EXPECT_TRUE(record.criticalPending);
  const std::uint16_t first = CheckIoResult(record, vpc.pc().dos);
  EXPECT_TRUE(IsCriticalError(first));
  EXPECT_EQ(first >> 8, pc::kCriticalNotReady);
  EXPECT_FALSE(record.criticalPending);
  // The next operation works and its check finds nothing.
  EXPECT_EQ(CreateFile(), pc::kDosOk);
  EXPECT_EQ(CheckIoResult(record, vpc.pc().dos), 0);
}

TEST_F(CriticalErrorTest, AWriteProtectErrorHasANonZeroHighByte) {
  // The handler is called directly, without a DOS call. DOS numbers write protect 0, which in the
  // high byte would look like no critical error, so the check reports a substitute code.
  CriticalErrorHandler(record, pc::kCriticalWriteProtected);
  const std::uint16_t result = CheckIoResult(record, vpc.pc().dos);
  EXPECT_EQ(result >> 8, kWriteProtectReported);
  EXPECT_EQ(CheckIoResult(record, vpc.pc().dos), 0);
}

TEST_F(CriticalErrorTest, TheLowByteIsThePendingIoResultTakenOnce) {
  pc::DosHandle handle = -1;
  // An ordinary failure never reaches the handler, so the high byte stays clear.
  EXPECT_EQ(vpc.pc().dos.Open("\\MISSING.TXT", handle), pc::kDosFileNotFound);
  const std::uint16_t result = CheckIoResult(record, vpc.pc().dos);
  EXPECT_FALSE(IsCriticalError(result));
  EXPECT_EQ(IoResultCode(result), pc::kDosFileNotFound);
  EXPECT_EQ(CheckIoResult(record, vpc.pc().dos), 0);
}

TEST_F(CriticalErrorTest, InstallingSavesTheVectorItReplaces) {
  CriticalErrorRecord second;
  InstallCriticalHandler(second, vpc.pc().dos);
  ASSERT_TRUE(second.savedCriticalVector);
  // The saved vector still leads to the first handler, so the error lands in the first record and
  // not in the second.
  second.savedCriticalVector(pc::kCriticalGeneralFailure);
  EXPECT_TRUE(record.criticalPending);
  EXPECT_FALSE(second.criticalPending);
}

}  // namespace
}  // namespace editor
