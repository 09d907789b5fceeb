// A demo drive in a scratch folder, and BootFlip run on it with no terminal
// (TERM unset), for the tests of the commands that work without one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {

class DemoDrive {
 public:
  DemoDrive() {
    CommandResult made = RunCommand({std::string(BOOTFLIP_SOURCE_DIR) + "/demo/make-drive", Path()});
    EXPECT_EQ(made.status, 0) << made.output;
  }
  std::string Path() const { return folder_ / "drive"; }
  std::string File(const std::string& relative) const { return Path() + "/" + relative; }
  void Write(const std::string& relative, const std::string& content) const { folder_.Write("drive/" + relative, content); }
  CommandResult Run(std::vector<std::string> arguments, const std::string& environment = "") const {
    arguments.insert(arguments.begin(), {"env", "-u", "TERM", "BOOTFLIP_ROOT=" + Path(), BOOTFLIP_BINARY});
    if (!environment.empty()) arguments.insert(arguments.begin() + 4, environment);
    return RunCommand(arguments);
  }

 private:
  ScratchFolder folder_;
};

}  // namespace e2e
