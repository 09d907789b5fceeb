// The list rebuilt from the pairs in \BOOTFLIP\ when the menu file is
// missing or damaged: one entry per pair in a stable order, descriptions
// from the first REM line, "current" the pair that is the live files, and
// the form asking for it when none is.
#include "switcher/pair_scan.h"

#include <gtest/gtest.h>

#include "switcher/program.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;

// Pairs GAM (with a REM line in CONFIG), STD (REM in AUTOEXEC only) and
// WIN (no REM at all); a CONFIG without AUTOEXEC and an editor's backup
// pair, neither of them a pair.
void BuildPairsFolder(pc::VirtualPc& vpc) {
  vpc.BuildDrive({
      {"BOOTFLIP/CONFIG.STD", "FILES=30\r\n"},
      {"BOOTFLIP/autoexec.std", "@ECHO OFF\r\nREM   Standard DOS  \r\n"},
      {"BOOTFLIP/CONFIG.GAM", "rem Games: no EMS\r\nFILES=20\r\n"},
      {"BOOTFLIP/AUTOEXEC.GAM", "REM other\r\n"},
      {"BOOTFLIP/CONFIG.WIN", "FILES=40\r\n"},
      {"BOOTFLIP/AUTOEXEC.WIN", "WIN\r\n"},
      {"BOOTFLIP/CONFIG.NET", "FILES=10\r\n"},
      {"BOOTFLIP/CONFIG.BAK", "FILES=30\r\n"},
      {"BOOTFLIP/AUTOEXEC.BAK", "REM old\r\n"},
  });
}

TEST(RebuiltList, OneEntryPerPairAndTheLiveOneCurrent) {
  pc::VirtualPc vpc;
  BuildPairsFolder(vpc);
  vpc.WriteFile("CONFIG.SYS", "FILES=30\r\n");
  vpc.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nREM   Standard DOS  \r\n");
  ConfigMenu list = ListFromPairs(vpc.pc().dos, "\\BOOTFLIP\\", "\\");
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.Entry(1), (ConfigEntry{"Games: no EMS", "GAM"}));
  EXPECT_EQ(list.Entry(2), (ConfigEntry{"Standard DOS", "STD"}));
  EXPECT_EQ(list.Entry(3), (ConfigEntry{"WIN", "WIN"}));
  EXPECT_EQ(list.current, 2);
  EXPECT_EQ(list.Entry(4), ConfigEntry{});
}

TEST(RebuiltList, NoPairIsTheLiveFilesUnlessBothAreTheSameBytes) {
  pc::VirtualPc vpc;
  BuildPairsFolder(vpc);
  vpc.WriteFile("CONFIG.SYS", "FILES=30\r\n");
  vpc.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nREM   Standard DOS\r\n");  // trailing blanks gone
  EXPECT_EQ(ListFromPairs(vpc.pc().dos, "\\BOOTFLIP\\", "\\").current, 0);
  pc::VirtualPc empty;
  empty.WriteFile("BOOTFLIP/CONFIG.STD", "x");
  ConfigMenu none = ListFromPairs(empty.pc().dos, "\\BOOTFLIP\\", "\\");
  EXPECT_EQ(none, ConfigMenu{}) << "no pair: the empty list of a new menu file";
}

TEST(RebuiltList, AtMostNinePairsInAlphabeticalOrder) {
  pc::VirtualPc vpc;
  for (char c = 'K'; c >= 'A'; --c) {
    vpc.WriteFile(std::string("BOOTFLIP/CONFIG.") + c, "");
    vpc.WriteFile(std::string("BOOTFLIP/AUTOEXEC.") + c, "");
  }
  ConfigMenu list = ListFromPairs(vpc.pc().dos, "\\BOOTFLIP\\", "\\");
  EXPECT_EQ(list.count, 9);
  EXPECT_EQ(list.Entry(1).extension, "A");
  EXPECT_EQ(list.Entry(9).extension, "I");
}

// The whole program on a drive without a menu file: the form comes up
// filled, refuses to save until "current" is given, and saves then.
TEST(RebuiltList, TheNewListFormAsksForTheInstalledPair) {
  pc::VirtualPc vpc;
  BuildPairsFolder(vpc);
  vpc.WriteFile("CONFIG.SYS", "FILES=99\r\n");
  vpc.WriteFile("AUTOEXEC.BAT", "");
  const std::int64_t start = vpc.clock.Milliseconds();
  testing::ScreenSampler sampler(vpc, {start + 2500, start + 3500});
  pc::Pc sampled = sampler.Pc();
  vpc.keyboard.PressAt(start + 1000, "y");
  vpc.keyboard.PressAt(start + 3000, "F10");
  vpc.keyboard.PressAt(start + 4000, "Esc");
  vpc.keyboard.PressAt(start + 4200, "2");
  vpc.keyboard.PressAt(start + 4500, "F10");
  vpc.keyboard.PressAt(start + 6000, "Esc");
  RunEnd end = testing::RunUntilEnd([&] { ::RunBootFlip(sampled, {}); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit) << vpc.ScreenDump();
  ASSERT_EQ(sampler.seen.size(), 2u);
  const testing::ScreenSample& form = sampler.seen[0];
  EXPECT_EQ(form.Text(8, 11, 13), "Games: no EMS");
  EXPECT_EQ(form.Text(74, 11, 3), "GAM");
  EXPECT_EQ(form.Text(8, 13, 3), "WIN");
  EXPECT_EQ(form.Text(4, 22, 68), "No pair is the live files: type the number of the one installed now.");
  EXPECT_EQ(form.cursorRow, 21) << "the form starts in the Current field";
  EXPECT_NE(sampler.seen[1].Text(1, 24, 80).find("Error value must be in the range 1 to 9"), std::string::npos)
      << "F10 with no current number saves nothing";
  std::optional<ConfigMenu> saved = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->count, 3);
  EXPECT_EQ(saved->current, 2);
  EXPECT_EQ(saved->Entry(2), (ConfigEntry{"Standard DOS", "STD"}));
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/CONFIG.STD"), "FILES=30\r\n") << "nothing saved back";
}

TEST(RebuiltList, ADamagedMenuFileIsKeptAsideAndTheFormFilled) {
  pc::VirtualPc vpc;
  BuildPairsFolder(vpc);
  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", "damaged");
  vpc.WriteFile("CONFIG.SYS", "FILES=40\r\n");
  vpc.WriteFile("AUTOEXEC.BAT", "WIN\r\n");
  const std::int64_t start = vpc.clock.Milliseconds();
  vpc.keyboard.PressAt(start + 1000, "y");
  vpc.keyboard.PressAt(start + 2000, "F10");
  vpc.keyboard.PressAt(start + 4000, "Esc");
  EXPECT_EQ(testing::RunUntilEnd([&] { ::RunBootFlip(vpc.pc(), {}); }).kind, RunEnd::Kind::kExit);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BootFlip.BAD"), "damaged");
  std::optional<ConfigMenu> saved = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->count, 3);
  EXPECT_EQ(saved->current, 3) << "WIN is the live files";
}

}  // namespace
}  // namespace switcher
