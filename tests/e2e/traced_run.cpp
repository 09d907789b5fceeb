/*
 * Runs a program under ptrace and steps it from one system call stop to the next, counting the
 * entries until the chosen one, where a signal is sent. The child stops itself before the exec so
 * that the parent can set the tracing options first; the loop then resumes it after each stop
 * until it ends.
 */
#include "traced_run.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace e2e {

namespace {

// The pointers lead into the given strings, which must outlive them unchanged; execve needs the
// closing null.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

TracedRun RunKilledAtSyscall(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                             long n) {
  return RunSignalledAtSyscall(argv, environment, n, SIGKILL);
}

TracedRun RunSignalledAtSyscall(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                                long n, int sent) {
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> env = Pointers(environment);
  pid_t child = fork();
  if (child == 0) {
    int devNull = open("/dev/null", O_RDWR);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(devNull, fd);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);  // the tracer sets its options, then lets it go on
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  TracedRun run;
  if (child < 0) return run;
  int status = WaitFor(child);
  if (!WIFSTOPPED(status) ||
      ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL)) != 0) {
    // Not traced (ptrace refused here): nothing to count, nothing run.
    kill(child, SIGKILL);
    WaitFor(child);
    return run;
  }
  bool inSyscall = false;
  int deliver = 0;
  for (;;) {
    // A stopped child receives a signal only if its number is passed on here; 0 lets it go on
    // without one.
    ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    deliver = 0;
    status = WaitFor(child);
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    int signal = WSTOPSIG(status);
    if (signal == (SIGTRAP | 0x80)) {  // a system call's entry or exit
      // Only entries are counted, as the test stops short at an exit. The count is at least 1 when
      // compared, so n = 0 never matches.
      if (!inSyscall && ++run.syscalls == n) {
        kill(child, sent);
        if (sent == SIGKILL) {
          run.killed = true;
          status = WaitFor(child);
          break;
        }
      }
      // The exec event comes between the entry and exit of execve and must not flip this, or
      // entries and exits would change places.
      inSyscall = !inSyscall;
    } else if (signal == SIGTRAP && (status >> 16) != 0) {
      // the exec event: nothing to deliver
    } else {
      deliver = signal;
    }
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace e2e
