// The editor without the menu: how a run ends, with status 0 after an
// ordinary edit and with kEditNotOpenedStatus and the reason on standard
// error when its file cannot be opened.
#include <gtest/gtest.h>

#include <string>

#include "pc/virtual/virtual_pc.h"
#include "switcher/edit_alone.h"

namespace {

// The run until the program ends.
pc::ProgramEnded RunAlone(pc::VirtualPc& vpc, const std::string& name) {
  try {
    RunEditorAlone(vpc.pc(), name);
  } catch (const pc::ProgramEnded& ended) {
    return ended;
  }
}

TEST(EditAlone, AnOrdinaryEditEndsWithStatusZero) {
  pc::VirtualPc vpc;
  vpc.WriteFile("A.TXT", "a\r\n");
  vpc.keyboard.Press("x F2");
  const pc::ProgramEnded ended = RunAlone(vpc, "C:\\A.TXT");
  EXPECT_EQ(ended.kind, pc::ProgramEnded::Kind::kExit);
  EXPECT_EQ(ended.exitCode, 0);
  EXPECT_EQ(vpc.ReadFile("A.TXT"), "xa\r\n\x1a");
  EXPECT_EQ(vpc.machine.Errors(), "");
}

TEST(EditAlone, AFileThatCannotBeOpenedEndsWithItsReasonAndStatus) {
  std::string big;
  for (int i = 0; i < 5000; ++i) big += "a line of a file too large for the budget " + std::to_string(i) + "\r\n";
  const struct {
    const char* what;
    const char* name;
    const char* memory;
    const char* error;
  } cases[] = {
      {"over the memory budget", "C:\\BIG.TXT", "64K",
       "bootflip: cannot open C:\\BIG.TXT: File too large - raise BOOTFLIP_EDITOR_MEMORY\n"},
      {"a device", "C:\\PRN", "", "bootflip: cannot open C:\\PRN: Cannot read from a device\n"},
  };
  for (const auto& c : cases) {
    pc::VirtualPc vpc;
    vpc.WriteFile("BIG.TXT", big);
    vpc.machine.SetSetting("BOOTFLIP_EDITOR_MEMORY", c.memory);
    vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 1000, "Esc");  // the message waits for it
    const pc::ProgramEnded ended = RunAlone(vpc, c.name);
    EXPECT_EQ(ended.kind, pc::ProgramEnded::Kind::kExit) << c.what;
    EXPECT_EQ(ended.exitCode, kEditNotOpenedStatus) << c.what;
    EXPECT_EQ(vpc.machine.Errors(), c.error) << c.what;
    EXPECT_EQ(vpc.ReadFile("BIG.TXT"), big) << c.what;
  }
}

}  // namespace
