#include <gtest/gtest.h>

#include <csignal>

#include "child_run.h"
#include "pc/host/host_end_requests.h"

namespace pc {
namespace {

struct TwoRequests {
  int first;
  int second;
};

// A closed terminal's session sends its hangup more than once (the shell
// passes it on, the kernel sends it again as the shell exits): the program
// must go on to finish what the first request started, as it does for one.
TEST(HostEndRequests, ARepeatedHangupLeavesTheFirstRequestToBeFinished) {
  for (const TwoRequests r : {TwoRequests{SIGHUP, SIGHUP}, TwoRequests{SIGTERM, SIGHUP}, TwoRequests{SIGINT, SIGHUP}}) {
    SCOPED_TRACE(testing::Message() << r.first << " then " << r.second);
    ChildEnd end = RunInChild([r](auto mark) {
      HostEndRequests requests;
      requests.Take(true);
      raise(r.first);
      raise(r.second);
      if (HostEndRequests::Pending() == r.first) mark('a');  // still running, the first request kept
      HostEndRequests::EndBySignal(HostEndRequests::Pending());
    });
    EXPECT_EQ(end.marks, "a");
    EXPECT_EQ(end.signal, r.first);
  }
}

TEST(HostEndRequests, ATerminalGoneAndItsHangupAreOneRequest) {
  ChildEnd end = RunInChild([](auto mark) {
    HostEndRequests requests;
    requests.Take(true);
    if (HostEndRequests::NoteTerminalGone()) mark('a');
    raise(SIGHUP);
    if (HostEndRequests::Pending() == SIGHUP) mark('b');
    HostEndRequests::EndBySignal(SIGHUP);
  });
  EXPECT_EQ(end.marks, "ab");
  EXPECT_EQ(end.signal, SIGHUP);
}

// Someone asking again (Ctrl-C twice, a kill after the hangup) is not kept
// waiting for the first request's work: the second ends the program at once.
TEST(HostEndRequests, ASecondRequestOtherThanAHangupEndsTheProgramAtOnce) {
  for (const TwoRequests r : {TwoRequests{SIGINT, SIGINT}, TwoRequests{SIGHUP, SIGTERM}, TwoRequests{SIGTERM, SIGINT},
                              TwoRequests{SIGHUP, SIGINT}}) {
    SCOPED_TRACE(testing::Message() << r.first << " then " << r.second);
    ChildEnd end = RunInChild([r](auto mark) {
      HostEndRequests requests;
      requests.Take(true);
      raise(r.first);
      mark('a');
      raise(r.second);
      mark('b');  // never reached
    });
    EXPECT_EQ(end.marks, "a");
    EXPECT_EQ(end.signal, r.second);
  }
}

}  // namespace
}  // namespace pc
