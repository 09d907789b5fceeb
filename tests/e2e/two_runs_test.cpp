// Two real runs of bootflip on one drive at once: two `--switch` started at
// the same moment, round after round, and a menu that holds the drive while
// other runs try it, until it is killed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr const char* kExtensions[] = {"STD", "GAM", "NET"};
constexpr const char* kBusy =
    "bootflip: Another BootFlip is running on this drive\n"
    "bootflip: Nothing was changed; try again when it has ended\n";

struct Ended {
  int status = -1;
  std::string errors;  // standard error
};

int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Starts every command line at the same moment: the children wait on one
// pipe and are let go together when it is closed.
std::vector<Ended> RunTogether(const std::vector<std::vector<std::string>>& commands) {
  int gate[2];
  if (pipe(gate) != 0) throw std::runtime_error("pipe failed");
  std::vector<pid_t> children;
  std::vector<int> errorPipes;
  for (const std::vector<std::string>& argv : commands) {
    int errors[2];
    if (pipe(errors) != 0) throw std::runtime_error("pipe failed");
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
      close(gate[1]);
      char ignored;
      while (read(gate[0], &ignored, 1) < 0 && errno == EINTR) {
      }
      int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      dup2(errors[1], STDERR_FILENO);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(errors[1]);
    children.push_back(child);
    errorPipes.push_back(errors[0]);
  }
  close(gate[0]);
  close(gate[1]);  // both go
  std::vector<Ended> ended(commands.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(errorPipes[i], buffer, sizeof buffer)) != 0) {
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      ended[i].errors.append(buffer, static_cast<std::size_t>(got));
    }
    close(errorPipes[i]);
    int status = 0;
    while (waitpid(children[i], &status, 0) < 0 && errno == EINTR) {
    }
    ended[i].status = StatusOf(status);
  }
  return ended;
}

class Drive {
 public:
  Drive() {
    CommandResult made = RunCommand({std::string(BOOTFLIP_SOURCE_DIR) + "/demo/make-drive", Path()});
    EXPECT_EQ(made.status, 0) << made.output;
  }
  std::string Path() const { return folder_ / "drive"; }
  std::string File(const std::string& relative) const { return Path() + "/" + relative; }
  std::string Read(const std::string& relative) const { return ReadWholeFile(File(relative)).value_or("<missing>"); }
  void Write(const std::string& relative, const std::string& content) const { folder_.Write("drive/" + relative, content); }
  std::vector<std::string> Command(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"env", "-u", "TERM", "BOOTFLIP_ROOT=" + Path(), "ASAN_OPTIONS=detect_leaks=0",
                                         BOOTFLIP_BINARY});
    return arguments;
  }
  // 1 to 3 from the menu file, 0 when it is not sound.
  int Installed() const {
    std::string menu = Read("BOOTFLIP/BootFlip.MNU");
    return menu.size() == 589 && menu[2] >= 1 && menu[2] <= 3 ? menu[2] : 0;
  }
  std::map<std::string, std::string> StoredFiles() const {
    std::map<std::string, std::string> stored;
    for (const char* ext : kExtensions)
      for (std::string stem : {"CONFIG.", "AUTOEXEC."}) stored[stem + ext] = Read("BOOTFLIP/" + stem + ext);
    return stored;
  }

 private:
  ScratchFolder folder_;
};

TEST(TwoRuns, SwitchesStartedTogetherLeaveTheDriveConsistent) {
  Drive drive;
  int refusals = 0;
  for (int round = 1; round <= 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every other round the live files were edited, so that a switch saves
    // them back first.
    if (round % 2 == 0) {
      drive.Write("CONFIG.SYS", drive.Read("CONFIG.SYS") + "REM edited in round " + std::to_string(round) + "\r\n");
      drive.Write("AUTOEXEC.BAT", drive.Read("AUTOEXEC.BAT") + "REM round " + std::to_string(round) + "\r\n");
    }
    const int before = drive.Installed();
    const std::string liveConfig = drive.Read("CONFIG.SYS");
    const std::string liveAutoexec = drive.Read("AUTOEXEC.BAT");
    const std::map<std::string, std::string> stored = drive.StoredFiles();
    const char* first = kExtensions[round % 3];
    const char* second = kExtensions[(round + 1) % 3];

    std::vector<Ended> ended =
        RunTogether({drive.Command({"--switch", first}), drive.Command({"--switch", second})});

    int installed = drive.Installed();
    ASSERT_NE(installed, 0) << "the menu file is not sound";
    bool anyInstalled = false;
    for (const Ended& run : ended) {
      if (run.status == 4) {
        ++refusals;
        EXPECT_EQ(run.errors, kBusy);
      } else {
        EXPECT_TRUE(run.status == 99 || run.status == 0) << run.status << ": " << run.errors;
        anyInstalled = anyInstalled || run.status == 99;
      }
    }
    if (anyInstalled) {
      const std::string ext = kExtensions[installed - 1];
      EXPECT_EQ(drive.Read("CONFIG.SYS"), drive.Read("BOOTFLIP/CONFIG." + ext));
      EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), drive.Read("BOOTFLIP/AUTOEXEC." + ext));
    } else {
      EXPECT_EQ(installed, before);
      EXPECT_EQ(drive.Read("CONFIG.SYS"), liveConfig);
      EXPECT_EQ(drive.Read("AUTOEXEC.BAT"), liveAutoexec);
    }
    // A stored file is as it was, or the live file it was saved back from;
    // only the pair installed before can have been saved back into.
    const std::string before_ext = kExtensions[before - 1];
    for (const auto& [name, content] : drive.StoredFiles()) {
      if (content == stored.at(name)) continue;
      if (name == "CONFIG." + before_ext && content == liveConfig) continue;
      if (name == "AUTOEXEC." + before_ext && content == liveAutoexec) continue;
      ADD_FAILURE() << name << " is neither as it was nor the live file saved back";
    }
    for (const char* leftover : {"BOOTFLIP/BOOTFLIP.JNL", "BOOTFLIP/BOOTFLIP.TMP", "BOOTFLIP.TMP"})
      EXPECT_FALSE(ReadWholeFile(drive.File(leftover))) << leftover << " is left";
    if (::testing::Test::HasFailure()) break;
  }
  // The runs met: some of them found the drive held.
  EXPECT_GT(refusals, 0);
}

TEST(TwoRuns, AMenuHoldsTheDriveAndAKilledOneLeavesNoLock) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  Drive drive;
  TmuxSession::Options options;
  options.environment["BOOTFLIP_ROOT"] = drive.Path();
  options.environment["BOOTFLIP_QUIET"] = "1";
  TmuxSession menu(ShellQuote(BOOTFLIP_BINARY), options);
  std::string pane;
  ASSERT_TRUE(menu.WaitForText("Games: no EMS", &pane)) << pane;
  const std::map<std::string, std::string> stored = drive.StoredFiles();

  for (const char* refused : {"--switch", "--list"}) {
    std::vector<std::string> argv = drive.Command({refused});
    if (std::string(refused) == "--switch") argv.push_back("GAM");
    CommandResult run = RunCommand(argv);
    EXPECT_EQ(run.status, 4) << refused;
    EXPECT_EQ(run.output, kBusy) << refused;
  }

  // A second menu says why it cannot run and ends with the same status.
  {
    TmuxSession second(ShellQuote(BOOTFLIP_BINARY), options);
    EXPECT_TRUE(second.WaitForText("Another BootFlip is running on this drive", &pane)) << pane;
    // Keys typed before the prompt is up are dropped, as a DOS program drops them.
    ASSERT_TRUE(second.WaitForText("Press A Key To Exit", &pane)) << pane;
    second.SendKeys({"x"});
    std::optional<int> status = second.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 4);
  }

  std::optional<int> pid = menu.ProgramPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, SIGKILL), 0);
  std::optional<int> killed = menu.WaitForExit();
  ASSERT_TRUE(killed);
  EXPECT_EQ(drive.StoredFiles(), stored);
  EXPECT_EQ(drive.Installed(), 1);

  CommandResult after = RunCommand(drive.Command({"--switch", "GAM"}));
  EXPECT_EQ(after.status, 99) << after.output;
  EXPECT_EQ(drive.Installed(), 2);
  EXPECT_EQ(drive.Read("CONFIG.SYS"), drive.Read("BOOTFLIP/CONFIG.GAM"));
}

}  // namespace
}  // namespace e2e
