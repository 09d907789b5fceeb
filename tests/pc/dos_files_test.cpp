/*
 * Exercises the DOS file helpers (whole-file reads, replaces through a scratch file, stamped
 * copies and name probes) against a virtual PC whose drive is a host folder. Each test sets the
 * drive up through the host side, runs one or more helpers through the DOS layer, then reads the
 * result back from the host. Failures come from faults queued for a chosen DOS call or from host
 * permissions and folders. Besides contents, many tests compare the exact set of files on the
 * drive, so a leftover scratch file fails them.
 */
#include "pc/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "pc/scratch_files.h"
#include "pc/virtual_pc.h"

namespace pc {
namespace {

class DosFilesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so files and queued faults don't carry over;
  // the exact comparisons with Files() need a drive that starts empty.
  VirtualPc vpc;
  Dos& dos() { return vpc.pc().dos; }
  // Always targets \T.TXT, so its scratch names are T.TXT.~BF1, T.TXT.~BF2 and so on. ReplaceFile
  // supplies the handle and the callback only writes to it; an empty backup name means that no
  // backup is made.
  FileResult Replace(std::string_view content, std::string_view backup = {}) {
    return ReplaceFile(
        dos(), "\\T.TXT", [&](DosHandle handle) { return WriteAll(dos(), handle, content.data(), content.size()); },
        backup);
  }
  // Every file on the drive, by host path.
  std::set<std::string> Files() const {
    std::set<std::string> files;
    // Walks subfolders too, giving names such as DIR/INSIDE.TXT. Folders are left out, so a test
    // that must notice a stray folder can't rely on this set.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(vpc.Root()))
      if (!entry.is_directory()) files.insert(entry.path().lexically_relative(vpc.Root()).string());
    return files;
  }
};

TEST_F(DosFilesTest, ReadWholeFileReadsEveryByteUpToTheLimit) {
  // The 10004 bytes don't fit in one 4096-byte read, and the distinct tail shows that the last,
  // partial read is kept. The limit of 5000 falls inside the second block, so the read has to stop
  // at 4096 + 904 bytes and still count as done.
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
  // The first read delivers 4096 of the 9000 bytes and the second fails, so opened stays good
  // while read carries the error.
  vpc.faults().FailNth(DosCall::kRead, 2, {DosFault::Kind::kCode, kDosReadFailed});
  FileRead failed = ReadWholeFile(dos(), "\\A.TXT");
  EXPECT_EQ(failed.opened, kDosOk);
  EXPECT_EQ(failed.read, kDosReadFailed);
  EXPECT_FALSE(failed.Done());
  EXPECT_EQ(failed.bytes.size(), 4096u);  // what came before the failure
}

TEST_F(DosFilesTest, AFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
  vpc.WriteFile("T.TXT", "old");
  // The fault carries code 0: the write itself reports success but stores too few bytes. WriteAll
  // has to notice the short count and turn it into kDosWriteFailed. The fault hits only the first
  // write, so the second Replace below succeeds without clearing it.
  vpc.faults().FailNth(DosCall::kWrite, 1, {DosFault::Kind::kShortWrite, 0, 0, 2});
  FileResult outcome = Replace("new content");
  EXPECT_EQ(outcome.step, FileResult::Step::kWrite);
  EXPECT_EQ(outcome.code, kDosWriteFailed);
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "old");
  EXPECT_EQ(Files(), std::set<std::string>{"T.TXT"});
  EXPECT_TRUE(Replace("new content").Done());
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "new content");
  EXPECT_EQ(Files(), std::set<std::string>{"T.TXT"});
}

// The scratch file is made only where no file is: a user's files with the
// names of scratch files elsewhere, or of the program's former scratch file,
// are never touched; what a cut-off replace of this file left is removed;
// a scratch name held by what cannot be erased is passed over.
TEST_F(DosFilesTest, ScratchFilesNeverTakeAUsersFile) {
  vpc.WriteFile("T.TXT", "old");
  vpc.WriteFile("BOOTFLIP.TMP", "the user's own");
  vpc.WriteFile("U.TXT.~BF1", "another file's leftover");
  vpc.WriteFile("T.TXT.~BF1", "half a T.TXT");
  vpc.WriteFile("T.TXT.~BF2", "locked");
  // Without write permission the file is read-only to DOS, which is what keeps the leftover from
  // being erased; ~BF1 stays writable and is removed.
  std::filesystem::permissions(vpc.Root() / "T.TXT.~BF2", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_TRUE(Replace("new").Done());
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "new");
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP.TMP"), "the user's own");
  EXPECT_EQ(vpc.ReadFile("T.TXT.~BF2"), "locked");
  EXPECT_EQ(Files(), (std::set<std::string>{"T.TXT", "BOOTFLIP.TMP", "U.TXT.~BF1", "T.TXT.~BF2"}));

  // Every scratch name held: the replace fails before anything changes.
  for (int n = 1; n <= kScratchNames; ++n) {
    const std::filesystem::path scratch = vpc.Root() / ("T.TXT.~BF" + std::to_string(n));
    // ~BF2 is still there as the locked file; the other names become folders, which a file erase
    // can't remove.
    if (!std::filesystem::exists(scratch)) std::filesystem::create_directory(scratch);
  }
  FileResult blocked = Replace("newer");
  EXPECT_EQ(blocked.step, FileResult::Step::kCreate);
  EXPECT_EQ(blocked.code, kDosFileExists);
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "new");
}

TEST_F(DosFilesTest, TheOldFileBecomesTheBackupWithItsDateAndTime) {
  vpc.WriteFile("T.TXT", "old");
  vpc.WriteFile("T.BAK", "older");
  // Fifty hours back is far outside the two-second tolerance below, so a backup stamped with the
  // current time would fail.
  const auto oldTime = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
  std::filesystem::last_write_time(vpc.Root() / "T.TXT", oldTime);
  ASSERT_TRUE(Replace("new", "\\T.BAK").Done());
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "new");
  EXPECT_EQ(vpc.ReadFile("T.BAK"), "old");
  const auto kept = std::filesystem::last_write_time(vpc.Root() / "T.BAK");
  EXPECT_LT(std::chrono::abs(kept - oldTime), std::chrono::seconds(2));  // DOS times are in two-second steps
  EXPECT_EQ(Files(), (std::set<std::string>{"T.TXT", "T.BAK"}));

  // A new file has no backup to make.
  ASSERT_TRUE(ReplaceFile(
                  dos(), "\\N.TXT", [&](DosHandle handle) { return WriteAll(dos(), handle, "n", 1); }, "\\N.BAK")
                  .Done());
  EXPECT_FALSE(vpc.FileExists("N.BAK"));
}

TEST_F(DosFilesTest, AStampedCopyNeedsItsSourceAndAReplaceableTarget) {
  vpc.WriteFile("LOCKED.TXT", "locked");
  std::filesystem::permissions(vpc.Root() / "LOCKED.TXT", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  vpc.WriteFile("SOURCE.TXT", "source");
  FileResult missing = CopyFileStamped(dos(), "\\NONE.TXT", "\\COPY.TXT");
  EXPECT_EQ(missing.step, FileResult::Step::kOpenSource);
  EXPECT_EQ(missing.code, kDosFileNotFound);
  // The locked file is refused as a target here, yet serves as a source below: read-only matters
  // only for the side being written.
  FileResult refused = CopyFileStamped(dos(), "\\SOURCE.TXT", "\\LOCKED.TXT");
  EXPECT_EQ(refused.step, FileResult::Step::kTargetRefused);
  EXPECT_EQ(vpc.ReadFile("LOCKED.TXT"), "locked");
  EXPECT_TRUE(CopyFileStamped(dos(), "\\LOCKED.TXT", "\\COPY.TXT").Done());  // a read-only source reads
  EXPECT_EQ(vpc.ReadFile("COPY.TXT"), "locked");
  EXPECT_EQ(Files(), (std::set<std::string>{"LOCKED.TXT", "SOURCE.TXT", "COPY.TXT"}));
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
    // The lower-case name must find KEPT.BAD, since DOS names ignore case.
    bool free;
  } cases[] = {{"\\NEW.BA2", true},       {"\\kept.bad", false},        {"\\LOCKED.BA1", false},
               {"\\DIR", false},          {"\\NOFOLDER\\A.BAD", false}, {"\\DIR\\NEW.TXT", true}};
  for (const Case& c : cases) EXPECT_EQ(NameIsFree(dos(), c.name), c.free) << c.name;
  EXPECT_EQ(vpc.ReadFile("LOCKED.BA1"), "locked");
  // Some probes fail on purpose, such as the one in the missing folder; an error left pending
  // would show up in a later, unrelated check.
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
  // A missing file and a missing folder both count as kMissing here, whereas NameIsFree tells them
  // apart. An existing folder is kRefused, not kReadOnly.
  struct Case {
    const char* name;
    FileAccess access;
  } cases[] = {{"\\RW.TXT", FileAccess::kWritable}, {"\\ro.txt", FileAccess::kReadOnly},
               {"\\NEW.TXT", FileAccess::kMissing},  {"\\NODIR\\A.TXT", FileAccess::kMissing},
               {"\\DIR", FileAccess::kRefused}};
  for (const Case& c : cases) EXPECT_EQ(ProbeFile(dos(), c.name), c.access) << c.name;
  // Probing must not alter the file, even one it finds read-only.
  EXPECT_EQ(vpc.ReadFile("RO.TXT"), "ro");
  EXPECT_EQ(dos().TakeIoResult(), kDosOk);  // nothing left pending
}

}  // namespace
}  // namespace pc
