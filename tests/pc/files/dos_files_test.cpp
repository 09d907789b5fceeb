#include "pc/files/dos_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <vector>
#include <string>

#include "pc/files/scratch_files.h"
#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

class DosFilesTest : public ::testing::Test {
 protected:
  VirtualPc vpc;
  Dos& dos() { return vpc.pc().dos; }
  FileResult Replace(std::string_view content, std::string_view backup = {}) {
    return ReplaceFile(
        dos(), "\\T.TXT", [&](DosHandle handle) { return WriteAll(dos(), handle, content.data(), content.size()); },
        backup);
  }
  // Every file on the drive, by host path.
  std::set<std::string> Files() const {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(vpc.Root()))
      if (!entry.is_directory()) files.insert(entry.path().lexically_relative(vpc.Root()).string());
    return files;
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

// A call whose failure changes nothing of the outcome (a leftover's erase,
// the folder's commit, the close after a read) can still raise a critical
// error: the work is done, and passes the error on, so that a caller that
// wants the file on the disk can refuse it.
TEST_F(DosFilesTest, WorkThatIsDoneStillPassesOnTheCriticalErrorsItMet) {
  const DosFault critical{DosFault::Kind::kCritical, kDosAccessDenied, kCriticalGeneralFailure, 0};
  struct Case {
    DosCall call;
    const char* name;
  } cases[] = {{DosCall::kErase, "\\T.TXT.~BF2"}, {DosCall::kCommit, "\\T.TXT"}};
  for (const Case& c : cases) {
    vpc.faults().ClearFaults();
    vpc.faults().FailOnName(c.call, c.name, critical);
    const FileResult replaced = Replace("new");
    EXPECT_TRUE(replaced.Done()) << c.name;
    EXPECT_EQ(replaced.critical, RaisedCritical(kCriticalGeneralFailure)) << c.name;
    EXPECT_EQ(vpc.ReadFile("T.TXT"), "new") << c.name;
  }
  vpc.faults().ClearFaults();
  EXPECT_FALSE(Replace("plain").critical);

  vpc.faults().FailOnName(DosCall::kClose, "\\T.TXT", critical);
  const FileRead read = ReadWholeFile(dos(), "\\T.TXT");
  EXPECT_TRUE(read.Done());
  EXPECT_EQ(read.bytes, "plain");
  EXPECT_EQ(read.critical, RaisedCritical(kCriticalGeneralFailure));
}

TEST_F(DosFilesTest, AFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
  vpc.WriteFile("T.TXT", "old");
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
  FileResult refused = CopyFileStamped(dos(), "\\SOURCE.TXT", "\\LOCKED.TXT");
  EXPECT_EQ(refused.step, FileResult::Step::kTargetRefused);
  EXPECT_EQ(vpc.ReadFile("LOCKED.TXT"), "locked");
  EXPECT_TRUE(CopyFileStamped(dos(), "\\LOCKED.TXT", "\\COPY.TXT").Done());  // a read-only source reads
  EXPECT_EQ(vpc.ReadFile("COPY.TXT"), "locked");
  EXPECT_EQ(Files(), (std::set<std::string>{"LOCKED.TXT", "SOURCE.TXT", "COPY.TXT"}));
}

// What a replace leaves of the host file's own: its mode and owner on the
// new file and on the backup, whether the backup is a second name of the
// old file or (where the drive has no links) a copy of it.
TEST_F(DosFilesTest, ModeAndOwnerStayOnTheFileAndItsBackup) {
  const bool root = geteuid() == 0;
  for (bool linksFail : {false, true}) {
    SCOPED_TRACE(linksFail ? "backup copied" : "backup linked");
    for (mode_t mode : {mode_t{0600}, mode_t{0755}, mode_t{0640}}) {
      std::filesystem::remove_all(vpc.Root());
      std::filesystem::create_directories(vpc.Root());
      vpc.faults().ClearFaults();
      if (linksFail) vpc.faults().FailOnName(DosCall::kLink, "\\T.BAK.~BF1", {DosFault::Kind::kCode, kDosInvalidFunction});
      vpc.WriteFile("T.TXT", "old");
      const std::string host = (vpc.Root() / "T.TXT").string();
      ASSERT_EQ(chmod(host.c_str(), mode), 0);
      // Root may give the file to anyone; another user keeps their own.
      const uid_t owner = root ? 1234 : geteuid();
      const gid_t group = root ? 2345 : getegid();
      ASSERT_EQ(chown(host.c_str(), owner, group), 0);
      ASSERT_TRUE(Replace("new", "\\T.BAK").Done());
      for (const char* name : {"T.TXT", "T.BAK"}) {
        struct stat info {};
        ASSERT_EQ(stat((vpc.Root() / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 07777, mode) << name;
        EXPECT_EQ(info.st_uid, owner) << name;
        EXPECT_EQ(info.st_gid, group) << name;
      }
      EXPECT_EQ(vpc.ReadFile("T.TXT"), "new");
      EXPECT_EQ(vpc.ReadFile("T.BAK"), "old");
      EXPECT_EQ(Files(), (std::set<std::string>{"T.TXT", "T.BAK"}));
    }
  }
}

// The backup is the old file itself under a new name: not a byte of it is
// copied, and it keeps its date and time.
TEST_F(DosFilesTest, TheBackupIsANewNameForTheOldFile) {
  vpc.WriteFile("T.TXT", std::string(100000, 'o'));
  const auto oldTime = std::filesystem::file_time_type::clock::now() - std::chrono::hours(30);
  std::filesystem::last_write_time(vpc.Root() / "T.TXT", oldTime);
  struct stat before {};
  ASSERT_EQ(stat((vpc.Root() / "T.TXT").c_str(), &before), 0);
  const std::size_t logged = vpc.faults().Log().size();
  ASSERT_TRUE(Replace("new", "\\T.BAK").Done());
  struct stat backup {};
  ASSERT_EQ(stat((vpc.Root() / "T.BAK").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_ino, before.st_ino);
  EXPECT_EQ(backup.st_nlink, 1u);
  EXPECT_EQ(std::filesystem::last_write_time(vpc.Root() / "T.BAK"), oldTime);
  for (std::size_t i = logged; i < vpc.faults().Log().size(); ++i) {
    const LoggedDosCall& call = vpc.faults().Log()[i];
    if (call.call == "Write") {
      EXPECT_EQ(call.name, "\\T.TXT.~BF1") << "a write to another file";
    }
  }
}

// The new content is on the disk before it takes the file's name, and the
// folder with the new names after; nothing else is forced to the disk.
TEST_F(DosFilesTest, TheContentIsForcedToTheDiskBeforeTheRenameAndTheFolderAfter) {
  vpc.WriteFile("T.TXT", "old");
  const std::size_t logged = vpc.faults().Log().size();
  ASSERT_TRUE(Replace("new", "\\T.BAK").Done());
  std::vector<std::string> calls;
  for (std::size_t i = logged; i < vpc.faults().Log().size(); ++i) {
    const LoggedDosCall& call = vpc.faults().Log()[i];
    if (call.call != "Erase") calls.push_back(call.call + " " + call.name);  // the leftovers looked for
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"Close \\T.TXT", "CreateNew \\T.TXT.~BF1", "Write \\T.TXT.~BF1",
                                             "Commit \\T.TXT.~BF1", "Close \\T.TXT.~BF1",
                                             "Link \\T.TXT > \\T.BAK.~BF1", "Rename \\T.BAK.~BF1 > \\T.BAK",
                                             "Rename \\T.TXT.~BF1 > \\T.TXT", "CommitFolder \\T.TXT"}));
}

// A file with a second name is written in place: both names show the new
// content; the backup, a copy made first, holds the old one with its date.
TEST_F(DosFilesTest, EveryNameOfAFileShowsTheNewContent) {
  vpc.WriteFile("T.TXT", "old content");
  const auto oldTime = std::filesystem::file_time_type::clock::now() - std::chrono::hours(30);
  std::filesystem::last_write_time(vpc.Root() / "T.TXT", oldTime);
  std::filesystem::create_directories(vpc.Root() / "ELSE");
  std::filesystem::create_hard_link(vpc.Root() / "T.TXT", vpc.Root() / "ELSE" / "OTHER.TXT");
  ASSERT_TRUE(Replace("new", "\\T.BAK").Done());
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "new");
  EXPECT_EQ(vpc.ReadFile("ELSE/OTHER.TXT"), "new");
  EXPECT_EQ(std::filesystem::hard_link_count(vpc.Root() / "T.TXT"), 2u);
  EXPECT_EQ(vpc.ReadFile("T.BAK"), "old content");
  EXPECT_LT(std::chrono::abs(std::filesystem::last_write_time(vpc.Root() / "T.BAK") - oldTime), std::chrono::seconds(2));
  EXPECT_EQ(Files(), (std::set<std::string>{"T.TXT", "T.BAK", "ELSE/OTHER.TXT"}));

  // Without a backup nothing would hold the old content: the file is
  // replaced through a scratch file as any other, and the names part.
  ASSERT_TRUE(Replace("newer").Done());
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "newer");
  EXPECT_EQ(vpc.ReadFile("ELSE/OTHER.TXT"), "new");
}

// A file of several names written in place and cut off by a full disk
// says so: it holds a part of the new content, its backup the old whole. A
// file of one name is replaced whole or not at all, never cut short.
TEST_F(DosFilesTest, OnlyAFileWrittenInPlaceIsCutShortByAFailedWrite) {
  const std::string content(5000, 'n');
  const DosFault full{DosFault::Kind::kShortWrite, 0, 0, 3};
  vpc.WriteFile("T.TXT", "old content");
  std::filesystem::create_hard_link(vpc.Root() / "T.TXT", vpc.Root() / "OTHER.TXT");
  vpc.faults().FailNth(DosCall::kWrite, 2, full);  // the first writes the backup's copy
  const FileResult cut = Replace(content, "\\T.BAK");
  EXPECT_EQ(cut.step, FileResult::Step::kWrite);
  EXPECT_TRUE(cut.cutShort);
  EXPECT_EQ(vpc.ReadFile("T.BAK"), "old content");
  EXPECT_NE(vpc.ReadFile("OTHER.TXT"), "old content");
  vpc.faults().ClearFaults();

  std::filesystem::remove(vpc.Root() / "OTHER.TXT");
  vpc.WriteFile("T.TXT", "old content");
  vpc.faults().FailNth(DosCall::kWrite, 1, full);
  const FileResult failed = Replace(content, "\\T.BAK");
  EXPECT_EQ(failed.step, FileResult::Step::kWrite);
  EXPECT_FALSE(failed.cutShort);
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "old content");
}

// A backup cut off between its link and its rename leaves a second name of
// the file; the next replace removes it before it counts the names.
TEST_F(DosFilesTest, ALeftoverBackupNameIsNotTakenForASecondName) {
  vpc.WriteFile("T.TXT", "old");
  std::filesystem::create_hard_link(vpc.Root() / "T.TXT", vpc.Root() / "T.BAK.~BF1");
  ASSERT_TRUE(Replace("new", "\\T.BAK").Done());
  EXPECT_EQ(vpc.ReadFile("T.TXT"), "new");
  EXPECT_EQ(vpc.ReadFile("T.BAK"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"T.TXT", "T.BAK"}));
}

// Free only where renaming would replace nothing: a read-only file, a
// folder and a name in a missing folder are not free.
// A name that is a host link to a file (CONFIG.SYS kept as a link to a
// file of the user's): the link stays, the file it leads to takes the new
// content, and the backup is the old file, not a second link.
TEST_F(DosFilesTest, ANameThatIsALinkKeepsItsLinkAndItsFileIsReplaced) {
  namespace fs = std::filesystem;
  for (bool withBackup : {true, false}) {
    SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
    fs::remove_all(vpc.Root());
    fs::create_directories(vpc.Root() / "KEEP");
    vpc.WriteFile("KEEP/REAL.TXT", "old");
    fs::create_symlink(fs::path("KEEP") / "REAL.TXT", vpc.Root() / "T.TXT");
    ASSERT_TRUE(Replace("new", withBackup ? "\\T.BAK" : "").Done());
    EXPECT_TRUE(fs::is_symlink(vpc.Root() / "T.TXT"));
    EXPECT_EQ(fs::read_symlink(vpc.Root() / "T.TXT"), fs::path("KEEP") / "REAL.TXT");
    EXPECT_EQ(vpc.ReadFile("KEEP/REAL.TXT"), "new");
    if (withBackup) {
      EXPECT_FALSE(fs::is_symlink(vpc.Root() / "T.BAK"));
      EXPECT_EQ(vpc.ReadFile("T.BAK"), "old");
      EXPECT_EQ(Files(), (std::set<std::string>{"T.TXT", "T.BAK", "KEEP/REAL.TXT"}));
    } else {
      EXPECT_EQ(Files(), (std::set<std::string>{"T.TXT", "KEEP/REAL.TXT"}));
    }
  }
}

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
}

}  // namespace
}  // namespace pc
