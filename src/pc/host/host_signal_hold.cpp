/*
 * Holds nest by count: the outermost Hold saves the mask and blocks, and its matching Release
 * restores it.
 */
#include "pc/host/host_signal_hold.h"

#include <initializer_list>

namespace pc {

void HostSignalHold::Hold() {
  if (depth_++ > 0) return;
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

void HostSignalHold::Release() {
  // An unmatched Release does nothing.
  if (depth_ == 0 || --depth_ > 0) return;
  sigprocmask(SIG_SETMASK, &previous_, nullptr);  // a pending signal is delivered here
}

}  // namespace pc
