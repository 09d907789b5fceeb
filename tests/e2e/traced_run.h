// A program run under ptrace that is killed (SIGKILL) as it enters its nth
// system call, so that the calls before it are done and none after: a kill
// at an exact, repeatable moment of the program's work.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct TracedRun {
  int status = -1;    // exit status, or 128 + signal
  long syscalls = 0;  // system calls entered (the one it was killed at included)
  bool killed = false;
};

// Runs argv (argv[0] a path) with exactly the environment given
// ("NAME=value" each), standard input, output and error on /dev/null; kills
// it at the entry of system call n (1 is the execve), never when n is 0.
// Where ptrace is refused, nothing runs: status -1, no system calls.
TracedRun RunKilledAtSyscall(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                             long n);

// The same, but at the entry of system call n the signal is sent and the
// program goes on (it handles, holds or dies of the signal as it would).
TracedRun RunSignalledAtSyscall(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                                long n, int signal);

}  // namespace e2e
