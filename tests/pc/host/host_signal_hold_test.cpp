#include <gtest/gtest.h>

#include <csignal>

#include "child_run.h"
#include "pc/host/host_signal_hold.h"

namespace pc {
namespace {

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
