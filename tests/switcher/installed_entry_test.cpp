// The installed configuration's number when the form closes the list up:
// it follows its entry, unless the user typed a number; when the entry
// itself was erased, the next switch saves nothing back.
#include <gtest/gtest.h>

#include "drive_state.h"
#include "pc/key_codes.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::RunEnd;

struct CloseUpCase {
  const char* what;
  int installed;     // current before the form
  const char* keys;  // in the form, from field 1
  std::vector<std::string> extensions;  // the list saved
  int current;       // saved
  bool erased;       // the installed entry is gone
};

void PrintTo(const CloseUpCase& c, std::ostream* out) { *out << c.what; }

class InstalledEntry : public ::testing::TestWithParam<CloseUpCase> {};

TEST_P(InstalledEntry, FollowsItsEntryWhenTheListClosesUp) {
  const CloseUpCase& c = GetParam();
  pc::VirtualPc vpc;
  ConfigMenu list = testing::ThreeConfigs();
  list.current = static_cast<std::int16_t>(c.installed);
  testing::BuildThreeConfigDrive(vpc, list);
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  vpc.keyboard.Press(c.keys);
  RunFunctionKey(sw, pc::key::FunctionKey(3));
  std::optional<ConfigMenu> saved = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(saved);
  std::vector<std::string> extensions;
  for (int n = 1; n <= saved->count; ++n) extensions.push_back(saved->Entry(n).extension);
  EXPECT_EQ(extensions, c.extensions);
  EXPECT_EQ(saved->current, c.current);
  EXPECT_EQ(sw.state.list.current, c.current);
  EXPECT_EQ(sw.state.installedErased, c.erased);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledEntry,
    ::testing::Values(
        CloseUpCase{"an entry before the installed one erased", 3, "Tab Tab Alt-D F10", {"STD", "NET"}, 2, false},
        CloseUpCase{"an entry after it erased", 1, "Tab Tab Alt-D F10", {"STD", "NET"}, 1, false},
        CloseUpCase{"a number typed wins", 3, "Alt-D Up Down Alt-D 1 F10", {"GAM", "NET"}, 1, false},
        CloseUpCase{"the installed entry erased", 1, "Alt-D F10", {"GAM", "NET"}, 1, true},
        // A save refused for a missing extension closes the list up first;
        // the correction after it still follows the entry.
        CloseUpCase{"a refused save first", 3, "Alt-D Tab Tab Tab Alt-D F10 Tab G A M F10", {"GAM", "NET"}, 2, false}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The case of the erased installed entry: the live files are STD's, edited;
// the next switch must not save them into GAM, which took entry 1.
TEST(InstalledEntryErased, TheNextSwitchSavesNothingBackAndSaysSo) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  vpc.WriteFile("CONFIG.SYS", vpc.ReadFile("CONFIG.SYS") + "DEVICE=EDITED.SYS\r\n");
  const testing::DriveState before = testing::Snapshot(vpc);
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  vpc.keyboard.Press("Alt-D F10");
  RunFunctionKey(sw, pc::key::FunctionKey(3));
  ASSERT_TRUE(sw.state.installedErased);
  bool failed = false;
  EXPECT_EQ(testing::RunUntilEnd([&] { SwitchConfiguration(sw, 2, failed); }).kind, RunEnd::Kind::kReboot);
  for (const char* stored : {"BOOTFLIP/CONFIG.STD", "BOOTFLIP/CONFIG.GAM", "BOOTFLIP/AUTOEXEC.GAM"})
    EXPECT_EQ(vpc.ReadFile(stored), before.at(stored).content) << stored;
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), vpc.ReadFile("BOOTFLIP/CONFIG.NET"));
  EXPECT_EQ(vpc.RowText(15, 26, 71), "Installed entry was erased: nothing saved back");
}

}  // namespace
}  // namespace switcher
