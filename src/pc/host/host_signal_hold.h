// Holding the host's terminating signals (SIGTERM, SIGHUP, SIGINT) while
// work that must not be cut runs: they are blocked, stay pending, and are
// delivered to whatever handles them (the terminal's restore, or the
// default action) when the outermost hold is released.
#pragma once

#include <csignal>

namespace pc {

class HostSignalHold {
 public:
  void Hold();
  void Release();
  bool Held() const { return depth_ > 0; }

 private:
  int depth_ = 0;
  sigset_t previous_{};  // the mask before the outermost hold
};

}  // namespace pc
