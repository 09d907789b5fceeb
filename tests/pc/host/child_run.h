// Runs steps in a forked child, for tests of what signals do to the
// program: the child writes a mark to a pipe at each point it reaches.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace pc {

// The marks the child wrote and the signal that ended it (0 when it exited).
struct ChildEnd {
  std::string marks;
  int signal = 0;
};

// The child starts with the default actions of the signals that end the
// program; steps gets a function that writes one mark.
template <typename Steps>
ChildEnd RunInChild(Steps steps) {
  int ends[2];
  if (pipe(ends) != 0) return {"pipe failed", -1};
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(s, SIG_DFL);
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

}  // namespace pc
