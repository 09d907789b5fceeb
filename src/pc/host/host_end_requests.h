// The host's requests to end the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// or the terminal gone) caught as requests while the program takes them:
// the handler only notes the signal, and the program ends itself at a safe
// point. A second signal before that ends it as the handler before ours
// would have (the terminal given back, the default action); a SIGHUP never
// counts as the second, since a closed terminal sends more than one.
#pragma once

#include <string_view>

namespace pc {

class HostEndRequests {
 public:
  // Installs the noting handler (take) or gives the signals back to the
  // handlers they had (not take). Takes nest; the outermost counts.
  void Take(bool take);
  bool Taking() const { return depth_ > 0; }

  // The signal of the request noted, 0 when none. Async-signal-safe.
  static int Pending();
  // A terminal that delivers no more input: a SIGHUP request when requests
  // are taken (true), else nothing (false).
  static bool NoteTerminalGone();
  // The signal's own end: its default action, unblocked and raised; an
  // exit with 128 + signal should it not end the program.
  [[noreturn]] static void EndBySignal(int signal);

 private:
  int depth_ = 0;
};

}  // namespace pc
