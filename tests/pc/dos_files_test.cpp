#include "pc/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// Free only where renaming would replace nothing: a read-only file, a
// folder and a name in a missing folder are not free.
TEST_F(DosFilesTest, NameIsFreeOnlyWhereNoFileIs) {
  vpc.WriteFile("KEPT.BAD", "kept");
  vpc.WriteFile("LOCKED.BA1", "locked");
  vpc.WriteFile("DIR/INSIDE.TXT", "");
  std::filesystem::permissions(vpc.Root() / "LOCKED.BA1", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  struct Case {
    const char* name;
    bool free;
  } cases[] = {{"\\NEW.BA2", true},       {"\\kept.bad", false},        {"\\LOCKED.BA1", false},
               {"\\DIR", false},          {"\\NOFOLDER\\A.BAD", false}, {"\\DIR\\NEW.TXT", true}};
  for (const Case& c : cases) EXPECT_EQ(NameIsFree(dos(), c.name), c.free) << c.name;
  EXPECT_EQ(vpc.ReadFile("LOCKED.BA1"), "locked");
  EXPECT_EQ(dos().TakeIoResult(), kDosOk);  // nothing left pending
}

// A file only read opens for reading: a read-only file is read whole.
TEST_F(DosFilesTest, ReadWholeFileReadsAReadOnlyFile) {
  vpc.WriteFile("RO.TXT", "kept");
  std::filesystem::permissions(vpc.Root() / "RO.TXT", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  FileRead read = ReadWholeFile(dos(), "\\RO.TXT");
  EXPECT_TRUE(read.Done());
  EXPECT_EQ(read.bytes, "kept");
}

TEST_F(DosFilesTest, ProbeFileTellsWhatAReplaceWouldMeet) {
  vpc.WriteFile("RW.TXT", "rw");
  vpc.WriteFile("RO.TXT", "ro");
  vpc.WriteFile("DIR/INSIDE.TXT", "");
  std::filesystem::permissions(vpc.Root() / "RO.TXT", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  struct Case {
    const char* name;
    FileAccess access;
  } cases[] = {{"\\RW.TXT", FileAccess::kWritable}, {"\\ro.txt", FileAccess::kReadOnly},
               {"\\NEW.TXT", FileAccess::kMissing},  {"\\NODIR\\A.TXT", FileAccess::kMissing},
               {"\\DIR", FileAccess::kRefused}};
  for (const Case& c : cases) EXPECT_EQ(ProbeFile(dos(), c.name), c.access) << c.name;
  EXPECT_EQ(vpc.ReadFile("RO.TXT"), "ro");
  EXPECT_EQ(dos().TakeIoResult(), kDosOk);  // nothing left pending
}

}  // namespace
}  // namespace pc
