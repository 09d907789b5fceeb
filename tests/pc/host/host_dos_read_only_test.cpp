// The host file services on a read-only file system: every call that would
// change the disk raises the critical error of a write-protected disk and
// then fails as DOS fails an ignored critical error; reading still works.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/host/host_dos.h"
#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

bool WriteProcFile(const char* path, const std::string& text) {
  int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

// In this (child) process only: a mount namespace of its own in which the
// folder is bound onto itself read-only. Without the privilege for a mount
// namespace, a user namespace in which this process is root.
bool MountReadOnlyHere(const fs::path& folder) {
  if (unshare(CLONE_NEWNS) != 0) {
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteProcFile("/proc/self/setgroups", "deny");
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")) return false;
    if (!WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) return false;
  }
  // Private first, so that the mounts below never reach the rest of the system.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
  return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// What one call gave: its result (for one row, a count) and the code of
// the critical error it raised, if any.
struct Outcome {
  int result = -1;
  std::vector<int> critical;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "result " << outcome.result << ", critical {";
  for (int code : outcome.critical) out << " " << code;
  return out << " }";
}

// The calls, run on the read-only drive; in the order of the table below.
std::vector<Outcome> RunCallsOnReadOnlyDrive(const fs::path& root) {
  std::vector<Outcome> outcomes;
  HostDos dos(HostDosOptions{root, std::nullopt});
  auto record = [&](const DosStatus& status) {
    Outcome outcome{status.code, {}};
    if (status.critical) outcome.critical.push_back(status.critical.code);
    outcomes.push_back(outcome);
  };
  DosHandle handle = -1;
  record(dos.Open("CONFIG.SYS", handle));
  char buffer[16];
  std::uint16_t count = 0;
  record(dos.Read(handle, buffer, sizeof buffer, count));
  outcomes.push_back({count, {}});  // the bytes read
  DosStamp stamp;
  record(dos.GetStamp(handle, stamp));
  record(dos.Write(handle, "x", 1, count));
  record(dos.SetStamp(handle, DosStamp{0x2821, 0}));
  record(dos.Close(handle));
  DosHandle created = -1;
  record(dos.Create("CONFIG.SYS", created));
  record(dos.Create("NEW.TXT", created));
  record(dos.Erase("CONFIG.SYS"));
  record(dos.Rename("CONFIG.SYS", "CONFIG.OLD"));
  return outcomes;
}

TEST(HostDosReadOnlyFileSystem, ChangesAreCriticalErrorsOfAWriteProtectedDisk) {
  VirtualPc vpc;
  vpc.WriteFile("CONFIG.SYS", "FILES=20\r\n");

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    std::vector<int> words;
    if (MountReadOnlyHere(vpc.Root())) {
      for (const Outcome& o : RunCallsOnReadOnlyDrive(vpc.Root())) {
        words.push_back(o.result);
        words.push_back(static_cast<int>(o.critical.size()));
        words.insert(words.end(), o.critical.begin(), o.critical.end());
      }
    }
    ssize_t ignored = write(pipeEnds[1], words.data(), words.size() * sizeof(int));
    (void)ignored;
    _exit(0);
  }
  close(pipeEnds[1]);
  std::vector<int> words;
  int word = 0;
  while (read(pipeEnds[0], &word, sizeof word) == sizeof word) words.push_back(word);
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (words.empty()) GTEST_SKIP() << "no mount namespace to make a read-only file system in";

  std::vector<Outcome> outcomes;
  for (std::size_t i = 0; i + 1 < words.size();) {
    Outcome o{words[i], {}};
    std::size_t n = static_cast<std::size_t>(words[i + 1]);
    i += 2;
    for (std::size_t k = 0; k < n && i < words.size(); ++k) o.critical.push_back(words[i++]);
    outcomes.push_back(o);
  }
  const std::vector<int> kWriteProtected = {kCriticalWriteProtected};
  struct Expected {
    const char* call;
    Outcome outcome;
  };
  const Expected expected[] = {
      {"open (mode 2)", {kDosOk, {}}},
      {"read", {kDosOk, {}}},
      {"bytes read", {10, {}}},
      {"get stamp", {kDosOk, {}}},
      {"write", {kDosWriteFailed, kWriteProtected}},
      {"set stamp", {kDosAccessDenied, kWriteProtected}},
      {"close", {kDosOk, {}}},
      {"create over an existing file", {kDosAccessDenied, kWriteProtected}},
      {"create a new file", {kDosAccessDenied, kWriteProtected}},
      {"erase", {kDosAccessDenied, kWriteProtected}},
      {"rename", {kDosAccessDenied, kWriteProtected}},
  };
  ASSERT_EQ(outcomes.size(), std::size(expected));
  for (std::size_t i = 0; i < outcomes.size(); ++i)
    EXPECT_EQ(outcomes[i], expected[i].outcome) << expected[i].call;
  // Nothing changed on the disk.
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), "FILES=20\r\n");
  EXPECT_FALSE(vpc.FileExists("NEW.TXT"));
  EXPECT_FALSE(vpc.FileExists("CONFIG.OLD"));
}

}  // namespace
}  // namespace pc
