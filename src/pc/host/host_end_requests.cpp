#include "pc/host/host_end_requests.h"

#include <unistd.h>

#include <csignal>
#include <iterator>

namespace pc {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kEndSignalCount = static_cast<int>(std::size(kEndSignals));

// What the handler needs, outside any object: the request noted and the
// actions it replaced. Written only while the handler is not installed,
// except `pending`.
struct EndRequestState {
  volatile sig_atomic_t taking = 0;
  volatile sig_atomic_t pending = 0;
  struct sigaction previous[kEndSignalCount] = {};
};

EndRequestState& TheState() {
  static EndRequestState state;
  return state;
}

int IndexOf(int signal) {
  for (int i = 0; i < kEndSignalCount; ++i)
    if (kEndSignals[i] == signal) return i;
  return -1;
}

void OnEndSignal(int signal) {
  EndRequestState& s = TheState();
  if (s.pending == 0) {
    s.pending = signal;
    return;
  }
  // A hangup comes more than once as a terminal's session ends (from the
  // shell that passes it on, then from the kernel as that shell exits):
  // it is never someone asking a second time, and must not cut short the
  // work the first request started.
  if (signal == SIGHUP) return;
  // A second request: the handler before ours takes it, once this one
  // returns (the signal is blocked while it runs).
  const int i = IndexOf(signal);
  if (i >= 0) sigaction(signal, &s.previous[i], nullptr);
  raise(signal);
}

}  // namespace

void HostEndRequests::Take(bool take) {
  EndRequestState& s = TheState();
  if (take) {
    if (depth_++ > 0) return;
    s.pending = 0;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kEndSignalCount; ++i) sigaction(kEndSignals[i], &action, &s.previous[i]);
    s.taking = 1;
    return;
  }
  if (depth_ == 0 || --depth_ > 0) return;
  s.taking = 0;
  for (int i = 0; i < kEndSignalCount; ++i) sigaction(kEndSignals[i], &s.previous[i], nullptr);
  // A request noted and not acted on is ended as it would have been.
  if (const int signal = s.pending; signal != 0) {
    s.pending = 0;
    raise(signal);
  }
}

int HostEndRequests::Pending() { return TheState().pending; }

bool HostEndRequests::NoteTerminalGone() {
  EndRequestState& s = TheState();
  if (!s.taking) return false;
  if (s.pending == 0) s.pending = SIGHUP;
  return true;
}

void HostEndRequests::EndBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);
}

}  // namespace pc
