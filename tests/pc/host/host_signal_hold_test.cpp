#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "pc/host/host_signal_hold.h"

namespace pc {
namespace {

// Runs the steps in a child whose signals have their default actions; the
// child writes a mark to the pipe at each point it reached. The marks and
// the signal that ended the child (0 when it exited).
struct ChildEnd {
  std::string marks;
  int signal = 0;
};

template <typename Steps>
ChildEnd RunInChild(Steps steps) {
  int ends[2];
  if (pipe(ends) != 0) return {"pipe failed", -1};
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    for (int s : {SIGTERM, SIGHUP, SIGINT}) std::signal(s, SIG_DFL);
    auto mark = [&](char c) { (void)!write(ends[1], &c, 1); };
    steps(mark);
    _exit(0);
  }
  close(ends[1]);
  ChildEnd end;
  char c;
  while (read(ends[0], &c, 1) == 1) end.marks += c;
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

TEST(HostSignalHold, AHeldSignalEndsTheProgramOnlyAtTheOutermostRelease) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    ChildEnd end = RunInChild([signal](auto mark) {
      HostSignalHold hold;
      hold.Hold();
      hold.Hold();
      raise(signal);
      mark('a');  // still running with the signal pending
      hold.Release();
      mark('b');  // the inner release keeps it held
      hold.Release();
      mark('c');  // never reached: the signal is delivered at the release
    });
    EXPECT_EQ(end.marks, "ab");
    EXPECT_EQ(end.signal, signal);
  }
}

TEST(HostSignalHold, ReleaseWithoutASignalGoesOnAndLeavesOtherSignalsAlone) {
  ChildEnd end = RunInChild([](auto mark) {
    HostSignalHold hold;
    hold.Release();  // nothing held: no effect
    hold.Hold();
    hold.Release();
    mark('a');
    hold.Hold();
    raise(SIGUSR1);  // not one of the held signals: ends the child at once
    mark('b');
  });
  EXPECT_EQ(end.marks, "a");
  EXPECT_EQ(end.signal, SIGUSR1);
}

}  // namespace
}  // namespace pc
