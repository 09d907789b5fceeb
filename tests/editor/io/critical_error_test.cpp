#include <gtest/gtest.h>

#include "editor/io/critical_error.h"
#include "pc/virtual/virtual_pc.h"

namespace editor {
namespace {

// Writing to a write-protected or unready drive: the call fails as an
// ignored critical error, and its status says which critical error it was.
class CriticalErrorTest : public ::testing::Test {
 protected:
  pc::DosStatus CreateFile() {
    pc::DosHandle handle = -1;
    const pc::DosStatus result = vpc.pc().dos.Create("\\A.TXT", handle);
    if (result == pc::kDosOk) vpc.pc().dos.Close(handle);
    return result;
  }
  pc::VirtualPc vpc;
};

TEST_F(CriticalErrorTest, ACriticalErrorGoesWithTheCallThatRaisedIt) {
  vpc.faults().FailNth(pc::DosCall::kCreate, 1, {pc::DosFault::Kind::kCritical, pc::kDosAccessDenied, pc::kCriticalNotReady});
  const std::uint16_t first = IoResultWord(CreateFile());
  EXPECT_TRUE(IsCriticalError(first));
  EXPECT_EQ(first >> 8, pc::kCriticalNotReady);
  EXPECT_EQ(IoResultCode(first), pc::kDosAccessDenied);
  // The next operation works and its word holds nothing.
  EXPECT_EQ(IoResultWord(CreateFile()), 0);
}

TEST_F(CriticalErrorTest, AWriteProtectErrorHasANonZeroHighByte) {
  const std::uint16_t result = IoResultWord({pc::kDosWriteFailed, pc::RaisedCritical(pc::kCriticalWriteProtected)});
  EXPECT_EQ(result >> 8, kWriteProtectReported);
  EXPECT_EQ(IoResultCode(result), pc::kDosWriteFailed);
}

// A call that succeeded after a critical error on the way is no success.
TEST_F(CriticalErrorTest, ACriticalErrorOfACallThatSucceededIsAFailure) {
  const std::uint16_t result = IoResultWord({pc::kDosOk, pc::RaisedCritical(pc::kCriticalGeneralFailure)});
  EXPECT_TRUE(IsCriticalError(result));
  EXPECT_EQ(result >> 8, pc::kCriticalGeneralFailure);
  EXPECT_EQ(IoResultCode(result), pc::kDosOk);
}

TEST_F(CriticalErrorTest, TheLowByteIsTheCallsResultCode) {
  pc::DosHandle handle = -1;
  const std::uint16_t result = IoResultWord(vpc.pc().dos.Open("\\MISSING.TXT", handle));
  EXPECT_FALSE(IsCriticalError(result));
  EXPECT_EQ(IoResultCode(result), pc::kDosFileNotFound);
}

}  // namespace
}  // namespace editor
