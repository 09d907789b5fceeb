// F1 and F2 in the selection menu: which file each opens, the warning
// before the installed configuration's stored copy, the selection screen
// back exactly, and the countdown restarted only when a file was opened.
#include <gtest/gtest.h>

#include <csignal>

#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::ScreenSampler;

// Milliseconds from midnight, as the clock counts them: 36,920,000.
constexpr std::int64_t kStart = (10LL * 60 + 15) * 60000 + 20000;  // 10:15:20
// Seconds from midnight, to compare with NowSeconds: 10:16:21 gives 36,981.
constexpr int At(int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; }

class StartFileEditing : public ::testing::Test {
 protected:
  // Tests also call this between rounds to put the drive and the clock back. Key times are counted
  // from a fixed 10:15:20, so without the reset the next round's keys would lie in the past.
  void SetUp() override {
    testing::BuildThreeConfigDrive(vpc);
    vpc.clock.SetTime(10, 15, 20);
  }
  // Keys (names or, with text, typed) at seconds after 10:15:20.
  void KeysAt(double second, const std::string& keys) {
    vpc.keyboard.PressAt(kStart + static_cast<std::int64_t>(second * 1000), keys);
  }
  void TextAt(double second, const std::string& text) {
    vpc.keyboard.TypeAt(kStart + static_cast<std::int64_t>(second * 1000), text);
  }
  int NowSeconds() {
    pc::TimeOfDay now = vpc.clock.Now();
    return (now.hour * 60 + now.minute) * 60 + now.second;
  }

  pc::VirtualPc vpc;
};

TEST_F(StartFileEditing, EachKeyOpensItsFileForTheHighlightedItem) {
  struct Case {
    const char* name;
    const char* moves;  // to the item
    const char* key;
    const char* file;   // host path of the file edited
  };
  const Case cases[] = {
      {"item 0, F1", "", "F1", "CONFIG.SYS"},
      {"item 0, F2", "", "F2", "AUTOEXEC.BAT"},
      {"item 2, F1", "Down Down", "F1", "BOOTFLIP/CONFIG.GAM"},
      {"item 3, F2", "Up", "F2", "BOOTFLIP/AUTOEXEC.NET"},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string before = vpc.ReadFile(c.file);
    Switcher sw(vpc.pc());
    StartUp(sw, {});
    if (*c.moves != '\0') KeysAt(1, c.moves);
    KeysAt(2, c.key);
    TextAt(3, "NEW ");
    KeysAt(4, "F2");     // the editor's Save and exit
    KeysAt(6, "Enter");  // back in the menu
    MainMenu(sw);
    EXPECT_EQ(vpc.ReadFile(c.file), "NEW " + before + "\x1a") << c.name;
    EXPECT_EQ(testing::Beeps(vpc), 0) << c.name;
  }
  EXPECT_EQ(vpc.ReadFile("AUTOEXEC.BAK"), testing::StoredContent("AUTOEXEC.STD"));
}

TEST_F(StartFileEditing, TheNamesTheEditorIsGiven) {
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  EXPECT_EQ(StartFileName(sw.state, true), "\\CONFIG.SYS");
  EXPECT_EQ(StartFileName(sw.state, false), "\\AUTOEXEC.BAT");
  sw.state.selectedItem = 2;
  EXPECT_EQ(StartFileName(sw.state, true), "\\BOOTFLIP\\CONFIG.GAM");
  sw.state.programDir = "\\DOS\\BF\\";
  EXPECT_EQ(StartFileName(sw.state, false), "\\DOS\\BF\\AUTOEXEC.GAM");
}

TEST_F(StartFileEditing, TheInstalledConfigurationsCopyIsEditedOnlyAfterYes) {
  for (const char* answer : {"n", "y"}) {
    SetUp();
    ScreenSampler sampler(vpc, {kStart + 3000});
    pc::Pc sampled = sampler.Pc();
    Switcher sw(sampled);
    StartUp(sw, {});
    KeysAt(1, "Down");  // item 1, Standard, the installed one
    KeysAt(2, "F1");
    KeysAt(4, answer);
    TextAt(5, "X");
    KeysAt(6, "Ctrl-K X");
    KeysAt(8, "Esc");
    EXPECT_EQ(MainMenu(sw), 0);
    ASSERT_EQ(sampler.seen.size(), 1u);
    const testing::ScreenSample& warning = sampler.seen[0];
    EXPECT_EQ(warning.Text(26, 14, 46), "Modifications to the .STD files will be lost w") << answer;
    EXPECT_EQ(warning.Text(26, 15, 25), "you alter configurations!") << answer;
    EXPECT_EQ(warning.Text(52, 7, 15), "Continue (y/n)?") << answer;
    const std::string stored = vpc.ReadFile("BOOTFLIP/CONFIG.STD");
    if (*answer == 'n') {
      EXPECT_EQ(stored, testing::StoredContent("CONFIG.STD"));
    } else {
      EXPECT_EQ(stored, "X" + testing::StoredContent("CONFIG.STD") + "\x1a");
    }
    EXPECT_FALSE(sw.state.statusBoxOpen);
    EXPECT_EQ(sw.kit.OpenWindowCount(), 0);
  }
}

TEST_F(StartFileEditing, TheSelectionScreenComesBackExactly) {
  ScreenSampler sampler(vpc, {kStart + 1500, kStart + 4000, kStart + 7000});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {});
  KeysAt(1, "Down Down");
  KeysAt(2, "F2");
  TextAt(3, "typed");
  KeysAt(5, "Alt-Q n");  // abandoned without saving
  KeysAt(8, "Enter");
  EXPECT_EQ(MainMenu(sw), 2);
  ASSERT_EQ(sampler.seen.size(), 3u);
  const testing::ScreenSample& before = sampler.seen[0];
  const testing::ScreenSample& editing = sampler.seen[1];
  const testing::ScreenSample& after = sampler.seen[2];
  EXPECT_EQ(editing.Text(2, 2, 12), "AUTOEXEC.GAM");
  EXPECT_EQ(editing.Text(1, 3, 5), "typed");
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_TRUE(after.cursorHidden);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/AUTOEXEC.GAM"), testing::StoredContent("AUTOEXEC.GAM"));
}

TEST_F(StartFileEditing, TheCountdownRestartsOnlyWhenAFileWasOpened) {
  {
    Switcher sw(vpc.pc());
    StartUp(sw, {"/S1"});
    KeysAt(2, "F1");
    KeysAt(30, "Alt-Q");  // the edit ends at 10:15:50
    EXPECT_EQ(MainMenu(sw), 0);
    EXPECT_EQ(NowSeconds(), At(10, 16, 51));
  }
  SetUp();
  Switcher sw(vpc.pc());
  StartUp(sw, {"/S1"});
  KeysAt(1, "Down");
  KeysAt(2, "F1");
  KeysAt(30, "n");  // no edit: the countdown keeps its old target
  EXPECT_EQ(MainMenu(sw), 0);
  EXPECT_EQ(NowSeconds(), At(10, 16, 21));
}

// The menu's editor is covered too: a request to end the program while a
// start-up file is edited from the menu rescues it.
TEST_F(StartFileEditing, AnEndRequestWhileEditingFromTheMenuRescuesTheFile) {
  const std::string before = vpc.ReadFile("CONFIG.SYS");
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  KeysAt(1, "F1");
  TextAt(2, "NEW ");
  KeysAt(10, "x");  // never read: the request comes first
  vpc.machine.RequestEnd(SIGHUP, [this] { return NowSeconds() >= At(10, 15, 25); });
  try {
    MainMenu(sw);
    ADD_FAILURE() << "the menu returned";
  } catch (const pc::ProgramEnded& ended) {
    EXPECT_EQ(ended.kind, pc::ProgramEnded::Kind::kSignal);
  }
  const std::string firstLine = before.substr(0, before.find('\r'));
  EXPECT_EQ(vpc.ReadFile("CONFIG~1.SYS").substr(0, 4 + firstLine.size()), "NEW " + firstLine);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), before);
}

}  // namespace
}  // namespace switcher
