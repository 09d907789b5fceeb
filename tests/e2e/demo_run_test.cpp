// demo/run, what `make demo` runs: the demo drive laid out, the program run
// on it, and the program's status judged (0 and 99 pass, others fail).
#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

// A stand-in for bootflip that records its drive and parameters, checks that
// the drive holds the demo's menu file, and ends with the given status.
std::string StandIn(const ScratchFolder& folder, int status) {
  return folder.Write("stand-in",
                      "#!/bin/sh\n"
                      "printf '%s\\n' \"$BOOTFLIP_ROOT\" \"$@\" > " + ShellQuote(folder / "record") + "\n"
                      "test -f \"$BOOTFLIP_ROOT/BOOTFLIP/BootFlip.MNU\" || exit 42\n"
                      "exit " + std::to_string(status) + "\n",
                      true);
}

TEST(DemoRun, PassesOnTheProgramsStatusWithZeroAndNinetyNineAsSuccess) {
  struct Case {
    int programStatus;
    int runStatus;
  } cases[] = {{0, 0}, {99, 0}, {1, 1}, {3, 3}, {98, 98}};
  for (const Case& c : cases) {
    ScratchFolder folder;
    std::string drive = folder / "drive";
    CommandResult run = RunCommand({std::string(BOOTFLIP_SOURCE_DIR) + "/demo/run", StandIn(folder, c.programStatus),
                                    drive, "/S1"});
    EXPECT_EQ(run.status, c.runStatus) << "program status " << c.programStatus << "\n" << run.output;
    EXPECT_NE(run.output.find("bootflip ended with exit status " + std::to_string(c.programStatus)),
              std::string::npos)
        << run.output;
    EXPECT_EQ(ReadWholeFile(folder / "record"), drive + "\n/S1\n");
  }
}

}  // namespace
}  // namespace e2e
