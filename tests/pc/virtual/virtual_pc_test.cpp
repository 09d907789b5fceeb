// The virtual PC of the tests: key scripts, the virtual clock and the idle
// step, the end of a run, and the drive it builds and removes.
#include "pc/virtual/virtual_pc.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "pc/key_codes.h"

namespace pc {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(VirtualKeyboard& keyboard) {
  Bytes bytes;
  while (keyboard.BytesLeft() > 0) bytes.push_back(keyboard.ReadKey());
  return bytes;
}

TEST(KeyNames, EveryKindOfNameGivesItsBiosBytes) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"a", {'a'}},
      {"B", {'B'}},
      {"Ctrl-K", {11}},
      {"Ctrl-a", {1}},
      {"Ctrl-Z", {26}},
      {"Enter", {13}},
      {"Esc", {27}},
      {"Space", {' '}},
      {"Backspace", {8}},
      {"F1", {0, 0x3B}},
      {"F10", {0, 0x44}},
      {"Shift-F3", {0, 0x56}},
      {"Ctrl-F1", {0, 0x5E}},
      {"Alt-F10", {0, 0x71}},
      {"Alt-E", {0, 0x12}},
      {"Alt-q", {0, 0x10}},
      {"Alt-1", {0, 0x78}},
      {"Up", {0, 0x48}},
      {"Ctrl-PgUp", {0, 0x84}},
      {"Ctrl-Space", {0, 0x03}},
      {"Shift-Tab", {0, 0x0F}},
      // Unknown names give nothing.
      {"F0", {}},
      {"F11", {}},
      {"F99999999999", {}},
      {"Shift-F", {}},
      {"Hyper-X", {}},
      {"Ctrl-", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyBytes(c.name), c.bytes);
  }
}

TEST(KeyScripts, NamesAndTextQueueInOrder) {
  VirtualClock clock;
  VirtualKeyboard keyboard(clock);
  keyboard.Press("Ctrl-K B F3");
  keyboard.Type("x y");
  EXPECT_EQ(ReadAll(keyboard), (Bytes{11, 'B', 0, 0x3D, 'x', ' ', 'y'}));
  EXPECT_THROW(keyboard.Press("Ctrl-K Nonsense"), std::invalid_argument);
}

TEST(KeyScripts, ScanCodeWaitsAtOnceAfterItsZero) {
  VirtualClock clock;
  VirtualKeyboard keyboard(clock);
  keyboard.PressAt(500, "Del");
  EXPECT_EQ(keyboard.ReadKey(), 0);
  std::int64_t after = clock.Milliseconds();
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(clock.Milliseconds(), after) << "no idle step when a key is there";
  EXPECT_EQ(keyboard.ReadKey(), key::kDel);
}

TEST(KeyScripts, KeysArriveAtTheirTimeWhilePollingMovesTheClock) {
  VirtualClock clock;
  const std::int64_t start = clock.Milliseconds();
  VirtualKeyboard keyboard(clock);
  keyboard.PressAt(start + 1000, "Enter");
  int polls = 0;
  while (!keyboard.KeyPressed()) ++polls;
  EXPECT_EQ(polls, 1000 / VirtualKeyboard::kIdleStepMs);
  EXPECT_EQ(clock.Milliseconds(), start + 1000);
  EXPECT_EQ(keyboard.ReadKey(), key::kEnter);

  // Reading waits for a key that is not there yet: the clock jumps to it.
  keyboard.PressAt(start + 60000, "Esc");
  EXPECT_EQ(keyboard.ReadKey(), key::kEsc);
  EXPECT_EQ(clock.Milliseconds(), start + 60000);
}

TEST(KeyScripts, AKeyIsNeverAvailableBeforeTheOnesAheadOfIt) {
  VirtualClock clock;
  VirtualKeyboard keyboard(clock);
  const std::int64_t start = clock.Milliseconds();
  keyboard.PressAt(start + 2000, "1");
  keyboard.Press("2");  // now, but behind the "1"
  EXPECT_FALSE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), '1');
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), '2');
  EXPECT_EQ(clock.Milliseconds(), start + 2000);
}

TEST(KeyScripts, AnEmptyScriptEndsTheTest) {
  VirtualClock clock;
  VirtualKeyboard keyboard(clock);
  EXPECT_THROW(keyboard.ReadKey(), KeyScriptExhausted);
  // Polling an empty script gives up after two idle virtual hours: well
  // past the longest countdown (thirty minutes), so no wait is cut short.
  const std::int64_t start = clock.Milliseconds();
  std::int64_t polls = 0;
  EXPECT_THROW(
      for (;;) {
        ASSERT_FALSE(keyboard.KeyPressed());
        ++polls;
      },
      KeyScriptExhausted);
  constexpr std::int64_t kTwoHours = 2LL * 3600 * 1000;
  EXPECT_GE(clock.Milliseconds() - start, kTwoHours);
  EXPECT_LE(clock.Milliseconds() - start, kTwoHours + 2 * VirtualKeyboard::kIdleStepMs);
  EXPECT_GT(polls, 0);
}

TEST(KeyScripts, AwaitKeyMovesTheClockToTheKeyOrTheTimeout) {
  VirtualClock clock;
  VirtualKeyboard keyboard(clock);
  const std::int64_t start = clock.Milliseconds();
  keyboard.PressAt(start + 300, "a");
  keyboard.AwaitKey(100);  // the timeout comes first
  EXPECT_EQ(clock.Milliseconds(), start + 100);
  EXPECT_FALSE(keyboard.KeyPressed());
  keyboard.AwaitKey(1000);  // the key comes first, and is not taken
  EXPECT_EQ(clock.Milliseconds(), start + 300);
  keyboard.AwaitKey(-1);  // a key is waiting: no time passes
  EXPECT_EQ(clock.Milliseconds(), start + 300);
  EXPECT_EQ(keyboard.ReadKey(), 'a');

  keyboard.PressAt(start + 5000, "b");
  keyboard.AwaitKey(-1);  // no limit: up to the key
  EXPECT_EQ(clock.Milliseconds(), start + 5000);
  EXPECT_EQ(keyboard.ReadKey(), 'b');

  // Nothing left: a timed wait passes its time, an endless one ends the test.
  keyboard.AwaitKey(250);
  EXPECT_EQ(clock.Milliseconds(), start + 5250);
  EXPECT_THROW(keyboard.AwaitKey(-1), KeyScriptExhausted);
  // A program that only ever waits with a timeout also comes to an end.
  EXPECT_THROW(for (;;) keyboard.AwaitKey(60000), KeyScriptExhausted);
}

TEST(VirtualClockTest, TimeOfDayDelayAndMidnight) {
  VirtualClock clock;
  TimeOfDay t = clock.Now();
  EXPECT_EQ((std::vector<int>{t.hour, t.minute, t.second, t.hundredths}), (std::vector<int>{10, 0, 0, 0}));
  clock.SetTime(23, 59, 59, 50);
  clock.Delay(730);
  clock.Delay(-5000);  // waiting a negative time waits nothing
  t = clock.Now();
  EXPECT_EQ((std::vector<int>{t.hour, t.minute, t.second, t.hundredths}), (std::vector<int>{0, 0, 0, 23}));
  // Thirty minutes of waiting take no real time.
  clock.Delay(30 * 60 * 1000);
  EXPECT_EQ(clock.Now().minute, 30);
}

TEST(VirtualDevices, TonesAndTheEndOfARun) {
  VirtualPc vpc;
  vpc.speaker.Sound(440);
  vpc.clock.Delay(200);
  vpc.speaker.Sound(880);  // a new tone ends the one before
  vpc.clock.Delay(50);
  vpc.speaker.NoSound();
  vpc.speaker.NoSound();
  ASSERT_EQ(vpc.speaker.Tones().size(), 2u);
  EXPECT_EQ(vpc.speaker.Tones()[0].frequency, 440);
  EXPECT_EQ(vpc.speaker.Tones()[0].durationMs, 200);
  EXPECT_EQ(vpc.speaker.Tones()[1].durationMs, 50);

  try {
    vpc.pc().machine.Exit(3);
    FAIL() << "Exit returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.kind, ProgramEnded::Kind::kExit);
    EXPECT_EQ(ended.exitCode, 3);
  }
  try {
    vpc.pc().machine.WarmReboot("restart now");
    FAIL() << "WarmReboot returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.kind, ProgramEnded::Kind::kReboot);
    EXPECT_EQ(ended.exitCode, kRestartExitStatus);
  }
  EXPECT_EQ(vpc.machine.Console(), "restart now\n");
  EXPECT_EQ(vpc.machine.Reboots(), 1);
}

TEST(VirtualDrive, BuiltFromATableAndRemovedWithThePc) {
  std::filesystem::path root;
  {
    VirtualPc vpc;
    root = vpc.Root();
    vpc.BuildDrive({{"CONFIG.SYS", "FILES=20"}, {"BOOTFLIP/DEEP/AUTOEXEC.1", "@ECHO OFF"}});
    EXPECT_EQ(vpc.ReadFile("BOOTFLIP/DEEP/AUTOEXEC.1"), "@ECHO OFF");
    EXPECT_TRUE(vpc.FileExists("CONFIG.SYS"));
    EXPECT_FALSE(vpc.FileExists("AUTOEXEC.BAT"));
    EXPECT_THROW(vpc.ReadFile("AUTOEXEC.BAT"), std::runtime_error);
    // Read-only files and folders do not keep the drive from going away.
    chmod((root / "BOOTFLIP/DEEP/AUTOEXEC.1").c_str(), 0444);
    chmod((root / "BOOTFLIP/DEEP").c_str(), 0555);
    chmod((root / "BOOTFLIP").c_str(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace pc
