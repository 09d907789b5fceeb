#include "pc/dos_files.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/virtual_pc.h"

namespace pc {
namespace {

class DosFilesTest : public ::testing::Test {
 protected:
  VirtualPc vpc;
  Dos& dos() { return vpc.pc().dos; }
  ReplaceOutcome Replace(std::string_view content) {
    return ReplaceFile(dos(), "\\", "T.TXT", [&](DosHandle handle) {
      return WriteAll(dos(), handle, content.data(), content.size());
    });
  }
};

TEST_F(DosFilesTest, ReadWholeFileReadsEveryByteUpToTheLimit) {
  const std::string content(10000, 'x');
  vpc.WriteFile("BIG.TXT", content + "tail");
  FileRead whole = ReadWholeFile(dos(), "\\BIG.TXT");
  EXPECT_TRUE(whole.Done());
  EXPECT_EQ(whole.bytes, content + "tail");
  FileRead part = ReadWholeFile(dos(), "\\BIG.TXT", 5000);
  EXPECT_TRUE(part.Done());
  EXPECT_EQ(part.bytes.size(), 5000u);
}

TEST_F(DosFilesTest, ReadWholeFileReportsTheFailedCall) {
  FileRead missing = ReadWholeFile(dos(), "\\NONE.TXT");
  EXPECT_EQ(missing.opened, kDosFileNotFound);
  EXPECT_TRUE(missing.bytes.empty());

  vpc.WriteFile("A.TXT", std::string(9000, 'a'));
  vpc.faults().FailNth(DosCall::kRead, 2, {DosFault::Kind::kCode, kDosReadFailed});
  FileRead failed = ReadWholeFile(dos(), "\\A.TXT");
  EXPECT_EQ(failed.opened, kDosOk);
  EXPECT_EQ(failed.read, kDosReadFailed);
  EXPECT_FALSE(failed.Done());
  EXPECT_EQ(failed.bytes.size(), 4096u);  // what came before the failure
}

TEST_F(DosFilesTest, AFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
  vpc.WriteFile("T.TXT", "old");
  vpc.faults().FailNth(DosCall::kWrite, 1, {DosFault::Kind::kShortWrite, 0, 0, 2});
  ReplaceOutcome outcome = Replace("new content");
  EXPECT_EQ(outcome.kind, ReplaceOutcome::Kind::kWriteFailed);
  EXPECT_EQ(outcome.code, kDosWriteFailed);
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "old");
  EXPECT_FALSE(vpc.FileExists(std::string(kTemporaryName)));
  EXPECT_TRUE(Replace("new content").Done());
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "new content");
  EXPECT_FALSE(vpc.FileExists(std::string(kTemporaryName)));
}

}  // namespace
}  // namespace pc
