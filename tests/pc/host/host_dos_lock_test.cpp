// Locks between runs on one drive (two HostDos objects on one folder, or two
// processes), and the state of a file that tells whether it changed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "pc/host/host_dos.h"
#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

// Takes locks through one HostDos object and asks for them again through another on the same
// folder, to pin down which modes go together, which names can be locked and when a lock ends. The
// two VirtualPc members play the two runs; the test of a killed process makes a further HostDos in
// a forked child and learns through a pipe that its lock is in place. The last test compares
// FileState results instead, changing in turn the time and then the identity of a file while its
// size stays the same.
class HostDosLockTest : public testing::Test {
 protected:
  void SetUp() override {
    first.BuildDrive({{"CONFIG.SYS", "FILES=20\r\n"}, {"BOOTFLIP/CONFIG.STD", "DOS=HIGH\r\n"}});
  }
  VirtualPc first;
  // Must stay declared after first: members are built in declaration order, and this one is made
  // from the folder of first.
  VirtualPc second{VirtualPc::SameDriveAs{first}};
};

struct LockCase {
  DosLockMode held;
  DosLockMode asked;
  int result;
};

TEST_F(HostDosLockTest, ASecondRunGetsOnlyALockThatGoesWithTheFirst) {
  constexpr DosLockMode kShared = DosLockMode::kShared;
  constexpr DosLockMode kExclusive = DosLockMode::kExclusive;
  for (const LockCase& c : {LockCase{kShared, kShared, kDosOk}, LockCase{kShared, kExclusive, kDosLockViolation},
                            LockCase{kExclusive, kShared, kDosLockViolation},
                            LockCase{kExclusive, kExclusive, kDosLockViolation}}) {
    // A failure message shows the held mode times ten plus the asked mode.
    SCOPED_TRACE(static_cast<int>(c.held) * 10 + static_cast<int>(c.asked));
    DosHandle held = -1;
    DosHandle asked = -1;
    ASSERT_EQ(first.pc().dos.LockFile("\\", c.held, held), kDosOk);
    EXPECT_EQ(second.pc().dos.LockFile("\\", c.asked, asked), c.result);
    // Only the shared/shared row gets here. Both objects live through the whole loop, so a lock
    // left held would carry over into the following rows.
    if (c.result == kDosOk) {
      EXPECT_EQ(second.pc().dos.Unlock(asked), kDosOk);
    }
    // Once the first lets go, the second gets any lock.
    EXPECT_EQ(first.pc().dos.Unlock(held), kDosOk);
    ASSERT_EQ(second.pc().dos.LockFile("\\", c.asked, asked), kDosOk);
    EXPECT_EQ(second.pc().dos.Unlock(asked), kDosOk);
  }
}

TEST_F(HostDosLockTest, DirectoriesFilesAndNamesThatLeadNowhere) {
  std::filesystem::permissions(first.Root() / "CONFIG.SYS", std::filesystem::perms::owner_read);
  struct NameCase {
    const char* name;
    int result;
  };
  // Any existing file or folder can be locked, and a read-only file even exclusively. A missing
  // last part, a missing folder on the way and a device name give three different codes.
  for (const NameCase& c : {NameCase{"\\", kDosOk}, NameCase{"C:\\", kDosOk}, NameCase{"\\bootflip\\", kDosOk},
                            NameCase{"\\BOOTFLIP\\CONFIG.STD", kDosOk},
                            NameCase{"\\CONFIG.SYS", kDosOk},  // read-only
                            NameCase{"\\NONE.TXT", kDosFileNotFound}, NameCase{"\\NODIR\\X", kDosPathNotFound},
                            NameCase{"PRN", kDosAccessDenied}}) {
    SCOPED_TRACE(c.name);
    DosHandle lock = -1;
    EXPECT_EQ(first.pc().dos.LockFile(c.name, DosLockMode::kExclusive, lock), c.result);
    if (c.result != kDosOk) continue;
    DosHandle other = -1;
    EXPECT_EQ(second.pc().dos.LockFile(c.name, DosLockMode::kShared, other), kDosLockViolation);
    EXPECT_EQ(first.pc().dos.Unlock(lock), kDosOk);
  }
  EXPECT_EQ(first.pc().dos.Unlock(12345), kDosInvalidHandle);
}

TEST_F(HostDosLockTest, TheLockOfAKilledProcessIsGone) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Made after the fork, so what it opens belongs to the child alone and ends with it.
    HostDos dos({first.Root(), std::nullopt});
    DosHandle lock = -1;
    char held = dos.LockFile("\\", DosLockMode::kExclusive, lock) == kDosOk ? 'y' : 'n';
    (void)!write(ready[1], &held, 1);
    pause();  // until killed
    _exit(0);
  }
  // Without this close, the read below would wait forever if the child died before writing.
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  EXPECT_EQ(held, 'y');
  DosHandle lock = -1;
  EXPECT_EQ(second.pc().dos.LockFile("\\", DosLockMode::kShared, lock), kDosLockViolation);
  kill(child, SIGKILL);
  int status = 0;
  // kill only sends the signal; the wait makes sure the process has ended before its lock is asked
  // for.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(second.pc().dos.LockFile("\\", DosLockMode::kExclusive, lock), kDosOk);
}

TEST_F(HostDosLockTest, AFileStateChangesWithSizeTimeAndIdentity) {
  Dos& dos = first.pc().dos;
  // An hour ago, so that a write now moves the time whatever the clock's grain.
  std::filesystem::last_write_time(first.Root() / "CONFIG.SYS",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  DosFileState loaded;
  ASSERT_EQ(dos.FileState("\\CONFIG.SYS", loaded), kDosOk);
  EXPECT_EQ(loaded.size, 10);
  DosFileState again;
  ASSERT_EQ(second.pc().dos.FileState("\\config.sys", again), kDosOk);
  EXPECT_EQ(again, loaded);

  // Writes still held by a handle count.
  DosHandle handle = -1;
  ASSERT_EQ(dos.Open("\\CONFIG.SYS", handle), kDosOk);
  std::uint16_t written = 0;
  // Ten bytes over ten, so the size cannot give the change away and the time has to.
  ASSERT_EQ(dos.Write(handle, "FILES=30\r\n", 10, written), kDosOk);
  DosFileState rewritten;
  ASSERT_EQ(dos.FileState("\\CONFIG.SYS", rewritten), kDosOk);
  EXPECT_EQ(rewritten.size, 10);
  EXPECT_EQ(rewritten.inode, loaded.inode);
  EXPECT_NE(rewritten.modifiedNs, loaded.modifiedNs);
  ASSERT_EQ(dos.Close(handle), kDosOk);

  // Another file of the same size and time renamed into the name's place.
  first.WriteFile("OTHER.SYS", "FILES=30\r\n");
  // Taken again after the close, so that the comparison below starts from the file's settled
  // state.
  ASSERT_EQ(dos.FileState("\\CONFIG.SYS", rewritten), kDosOk);
  std::filesystem::last_write_time(first.Root() / "OTHER.SYS",
                                   std::filesystem::last_write_time(first.Root() / "CONFIG.SYS"));
  ASSERT_EQ(dos.Rename("\\OTHER.SYS", "\\CONFIG.SYS"), kDosOk);
  DosFileState replaced;
  ASSERT_EQ(dos.FileState("\\CONFIG.SYS", replaced), kDosOk);
  EXPECT_EQ(replaced.size, rewritten.size);
  EXPECT_EQ(replaced.modifiedNs, rewritten.modifiedNs);
  // Size and time are equal here, so the identity of the file has to make the difference.
  EXPECT_NE(replaced, rewritten);

  EXPECT_EQ(dos.FileState("\\NONE.SYS", replaced), kDosFileNotFound);
  EXPECT_EQ(dos.FileState("\\NODIR\\X", replaced), kDosPathNotFound);
}

}  // namespace
}  // namespace pc
