/*
 * Runs the selection menu on a virtual PC and checks what it shows and which item it returns. Most
 * tests build a drive with three configurations, start the program on it, schedule keys on the
 * virtual clock and then call the menu, which returns only once something is chosen; keys must
 * therefore be scheduled beforehand. Screen tests read texts and colour attributes back from the
 * video memory. The countdown tests give the program a PC wrapped in a sampler, which records the
 * screen at set moments while the menu is running.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>

#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::Attr;
using testing::RunEnd;

// Starting is left to each test and is not part of SetUp, so that a test can first change the
// adapter, a setting or the list on the drive.
class SelectionMenu : public ::testing::Test {
 protected:
  pc::VirtualPc vpc;
  // Built from vpc, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  Switcher sw{vpc.pc()};

  void SetUp() override { testing::BuildThreeConfigDrive(vpc); }
  void Start(const std::vector<std::string>& parameters = {}) { StartUp(sw, parameters); }

  // Runs the menu on steps one second apart; the keys of one step arrive together.
  int Menu(const std::vector<std::string>& steps) {
    testing::PressApart(vpc, steps);
    return MainMenu(sw);
  }
};

// One display and the attributes expected on it, each compared as the whole byte read from the
// screen.
struct ScreenColours {
  const char* what;
  std::vector<std::string> parameters;
  const char* noColor;  // the NO_COLOR setting, nullptr when unset
  std::uint8_t equipment;
  std::uint8_t mainText, secondary, white, bar;
};

void PrintTo(const ScreenColours& c, std::ostream* out) { *out << c.what; }

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the one from the fixture.
class SelectionScreen : public SelectionMenu, public ::testing::WithParamInterface<ScreenColours> {};

// Goes through the start screen place by place, then switches the bar on and off. Column bounds
// are inclusive: 33 to 46 are the 14 characters of the title with its blanks.
TEST_P(SelectionScreen, TextsPlacesAndColours) {
  const ScreenColours& c = GetParam();
  // Null and empty differ here: null leaves the setting out, while "" sets it to nothing, which
  // must still give colours.
  if (c.noColor != nullptr) vpc.machine.SetSetting("NO_COLOR", c.noColor);
  // Mode 7 is the monochrome text mode and 3 the 80-column colour one. This has to come before
  // Start, which draws the screen.
  vpc.video.SetAdapter(c.equipment == pc::kEquipmentMonochrome ? 7 : 3, c.equipment, true);
  Start(c.parameters);

  EXPECT_EQ(vpc.RowText(1, 33, 46), " BootFlip 1.2 ");
  EXPECT_EQ(vpc.Attributes(1, 33, 33)[0], c.white);
  EXPECT_EQ(vpc.RowText(3, 3, 76),
            "Use \x18 and \x19 to highlight your choice and then press <\xC4\xD9 to select or press");
  EXPECT_EQ(vpc.RowText(4, 3, 71), "the number to the left of your desired choice.  Select 0 to continue.");
  EXPECT_EQ(vpc.Attributes(3, 3, 3)[0], c.secondary);
  EXPECT_EQ(vpc.RowText(6, 3, 36), "Current:  Standard DOS with EMM386");
  EXPECT_EQ(vpc.Attributes(6, 3, 3)[0], c.white);
  EXPECT_EQ(vpc.RowText(8, 7, 42), " 0.  Start The Current Configuration");
  EXPECT_EQ(vpc.RowText(8, 71, 77), "[ STD ]");
  EXPECT_EQ(vpc.RowText(10, 8, 35), "1.  Standard DOS with EMM386");
  EXPECT_EQ(vpc.RowText(11, 8, 38), "2.  Games: no EMS, mouse driver");
  EXPECT_EQ(vpc.RowText(12, 8, 25), "3.  Network client");
  EXPECT_EQ(vpc.RowText(12, 71, 77), "[ NET ]");
  EXPECT_EQ(vpc.Attributes(12, 8, 8)[0], c.mainText);
  EXPECT_EQ(vpc.Attributes(12, 71, 71)[0], c.secondary);
  // The row below the last entry must be blank between the frame's sides.
  EXPECT_EQ(vpc.RowText(13, 2, 79), std::string(78, ' '));
  EXPECT_TRUE(vpc.video.CursorHidden());

  // The bar covers the description with a blank at each side; its width
  // comes from selectedItem.
  sw.state.selectedItem = 2;
  HighlightItem(sw, 2, true);
  std::vector<std::uint8_t> row = vpc.Attributes(11, 10, 40);
  // The description fills columns 12 to 38, so with its two blanks the bar runs from 11 to 39.
  const int last = 27 + 12;  // description of 27 characters
  // Goes one column past the bar at each end: column 10 must keep the main text colour and column
  // 40 the white one.
  for (int column = 10; column <= 40; ++column)
    EXPECT_EQ(row[static_cast<std::size_t>(column - 10)],
              column >= 11 && column <= last ? c.bar : column == 10 ? c.mainText : c.white)
        << "column " << column;
  HighlightItem(sw, 2, false);
  EXPECT_EQ(vpc.Attributes(11, 11, 11)[0], c.mainText);
  // Another row's bar still takes its width from selectedItem.
  HighlightItem(sw, 0, true);
  // Row 8 has a text of 31 characters that runs to column 42, yet its bar stops at 39, because
  // selectedItem is still 2 and gives the width for 27 characters.
  EXPECT_EQ(vpc.Attributes(8, last, last)[0], c.bar);
  EXPECT_NE(vpc.Attributes(8, last + 1, last + 1)[0], c.bar);
  HighlightItem(sw, 0, false);
}

// Four of the displays share the black-and-white set: /M and NO_COLOR ask for it on a colour
// adapter, while 40 columns and monochrome bring it by their equipment.
INSTANTIATE_TEST_SUITE_P(
    Displays, SelectionScreen,
    ::testing::Values(
        ScreenColours{"colour", {}, nullptr, pc::kEquipment80x25Colour, Attr(14, 1), Attr(10, 1), Attr(15, 1), Attr(0, 5)},
        ScreenColours{"/M", {"/M"}, nullptr, pc::kEquipment80x25Colour, Attr(15, 0), Attr(7, 0), Attr(15, 0), Attr(0, 7)},
        ScreenColours{"NO_COLOR", {}, "1", pc::kEquipment80x25Colour, Attr(15, 0), Attr(7, 0), Attr(15, 0), Attr(0, 7)},
        // An empty NO_COLOR does not count as set.
        ScreenColours{"NO_COLOR empty", {}, "", pc::kEquipment80x25Colour, Attr(14, 1), Attr(10, 1), Attr(15, 1), Attr(0, 5)},
        ScreenColours{"40 columns", {}, nullptr, 1, Attr(15, 0), Attr(7, 0), Attr(15, 0), Attr(0, 7)},
        ScreenColours{"monochrome", {}, nullptr, pc::kEquipmentMonochrome, Attr(15, 0), Attr(7, 0), Attr(15, 0), Attr(0, 7)}));

// Item 0 stands for the installed configuration, so its keys name the live files; Up from there
// wraps to item 3, whose stored pair is named instead.
TEST_F(SelectionMenu, FunctionKeyLinesNameTheHighlightedPair) {
  Start();
  EXPECT_EQ(Menu({"Enter"}), 0);
  EXPECT_EQ(vpc.RowText(22, 6, 73), "F1 - Edit CONFIG.SYS      F2 - Edit AUTOEXEC.BAT      F3 - Configure");
  EXPECT_EQ(vpc.RowText(23, 6, 42), "F4 - Review Screen        F5 - Reboot");
  EXPECT_EQ(vpc.Attributes(22, 6, 6)[0], Attr(10, 1));

  EXPECT_EQ(Menu({"Up", "Enter"}), 3);
  EXPECT_EQ(vpc.RowText(22, 6, 73), "F1 - Edit CONFIG.NET      F2 - Edit AUTOEXEC.NET      F3 - Configure");
}

TEST_F(SelectionMenu, ShortExtensionsAreFilledToThree) {
  ConfigMenu list = testing::ThreeConfigs();
  list.Entry(2).extension = "G";
  // Builds over the drive that SetUp made, so Start reads the list with the short extension.
  testing::BuildThreeConfigDrive(vpc, list);
  Start();
  EXPECT_EQ(vpc.RowText(11, 71, 77), "[ G   ]");
  EXPECT_EQ(Menu({"Down", "Down", "Enter"}), 2);
  // The blanks after CONFIG.G keep F2 and F3 in the same columns as with a three-letter extension.
  EXPECT_EQ(vpc.RowText(22, 6, 73), "F1 - Edit CONFIG.G        F2 - Edit AUTOEXEC.G        F3 - Configure");
}

// The item and the number of beeps go together: an ignored key is told from a refused one only by
// its beep.
struct KeyCase {
  const char* what;
  std::vector<std::string> steps;
  int item;
  int beeps;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.what; }

class MenuKeys : public SelectionMenu, public ::testing::WithParamInterface<KeyCase> {};

// Item 0 is on row 8 and item n on row 9 + n, so item 3 is looked up on row 12 when checking that
// the bar is gone.
TEST_P(MenuKeys, ChooseAnItem) {
  const KeyCase& c = GetParam();
  Start();
  EXPECT_EQ(Menu(c.steps), c.item) << c.what;
  EXPECT_EQ(testing::Beeps(vpc), c.beeps) << c.what;
  EXPECT_EQ(sw.state.selectedItem, c.item);
  // The bar is off once the menu has chosen.
  EXPECT_EQ(vpc.Attributes(c.item == 0 ? 8 : 9 + c.item, 11, 11)[0], Attr(14, 1));
}

// The list has three entries, so 4 is refused with a beep while 3 is taken. Four Downs pass 1, 2
// and 3 and come back to 0. In "a b c 1" each letter beeps before the digit chooses, and in "Enter
// 2" the choice is made before the 2 counts. A paste can span steps: in the last case x and 3
// belong to it, and only the 2 after its end chooses.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(KeyCase{"Enter", {"Enter"}, 0, 0}, KeyCase{"Esc", {"Esc"}, 0, 0},
                      KeyCase{"digit 0", {"0"}, 0, 0}, KeyCase{"digit 2", {"2"}, 2, 0},
                      KeyCase{"digit count", {"3"}, 3, 0}, KeyCase{"digit above count", {"4", "Enter"}, 0, 1},
                      KeyCase{"Down", {"Down", "Enter"}, 1, 0}, KeyCase{"Up wraps", {"Up", "Enter"}, 3, 0},
                      KeyCase{"Down wraps", {"Down", "Down", "Down", "Down", "Enter"}, 0, 0},
                      KeyCase{"Esc after moving", {"Down", "Down", "Esc"}, 0, 0},
                      KeyCase{"digit after moving", {"Up", "1"}, 1, 0},
                      KeyCase{"letter", {"x", "Enter"}, 0, 1}, KeyCase{"plain ;", {";", "Enter"}, 0, 1},
                      KeyCase{"F1 and F2 edit without a beep", {"F1", "Alt-Q", "F2", "Alt-Q", "Enter"}, 0, 0},
                      KeyCase{"F8, Shift-F6, Home", {"F8", "Shift-F6", "Home", "Enter"}, 0, 3},
                      // Keys that arrive together are each read as a key of their own.
                      KeyCase{"two digits together", {"2 3"}, 2, 0},
                      KeyCase{"letters and a digit together", {"a b c 1"}, 1, 3},
                      KeyCase{"Enter with a key together", {"Down", "Enter 2"}, 1, 0},
                      KeyCase{"a key and an arrow together", {"x Down", "Enter"}, 1, 1},
                      // Pasted text chooses nothing and beeps for nothing.
                      KeyCase{"pasted digit and Enter", {"Paste-Begin 2 Enter Paste-End", "Down", "Enter"}, 1, 0},
                      KeyCase{"paste ended by the next key", {"Paste-Begin x 3", "Paste-End 2"}, 2, 0}));

TEST_F(SelectionMenu, PresetChoosesWithoutKeysOnce) {
  Start({"/Cgam"});
  EXPECT_EQ(MainMenu(sw), 2);
  // Emptied on use; otherwise a menu shown again would make the same choice without waiting.
  EXPECT_TRUE(sw.state.presetExt.empty());
  // The next menu waits for keys.
  EXPECT_EQ(Menu({"Enter"}), 0);
}

TEST_F(SelectionMenu, PresetNamingNoEntryWaitsForKeys) {
  Start({"/Cxyz"});
  EXPECT_EQ(Menu({"Down", "Enter"}), 1);
}

// Covers the two ways a preset can go without a reboot: the configuration is installed already, or
// its switch fails.
TEST(PresetRun, InstalledPresetEndsAtOnceAndAFailedOneWaitsForKeys) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  RunEnd end = testing::RunProgram(vpc, {"/Cstd"});
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  EXPECT_EQ(end.exitCode, 0);

  pc::VirtualPc failing;
  testing::BuildThreeConfigDrive(failing);
  std::filesystem::remove(failing.Root() / "BOOTFLIP/CONFIG.GAM");
  // Ten minutes ahead, far enough to tell waiting for a key from ending at once.
  failing.keyboard.PressAt(failing.clock.Milliseconds() + 600000, "Esc");
  end = testing::RunProgram(failing, {"/Cgam"});
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  // The clock starts at 10:00, so an end at 10:10 or later means the program waited for the Esc.
  EXPECT_GE(failing.clock.Milliseconds(), 10LL * 3600000 + 600000);
  EXPECT_EQ(failing.machine.Reboots(), 0);
}

// The box of a failed switch stays until the next key, which takes it down
// and does its own work: after F1 and Alt-Q the menu shows whole.
TEST(FailedSwitchBox, IsTakenDownByTheNextKey) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  std::filesystem::remove(vpc.Root() / "BOOTFLIP/CONFIG.GAM");
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  // The rows where the box will appear, kept as they look before it opens.
  std::vector<std::string> menuRows;
  for (int row = 12; row <= 17; ++row) menuRows.push_back(vpc.RowText(row));

  testing::PressApart(vpc, {"2"});
  // After the failed switch the menu waits again, and with no key left the virtual keyboard ends
  // the run. The box is therefore still open when the test looks.
  EXPECT_EQ(testing::RunUntilEnd([&] { RunMenu(sw); }).kind, RunEnd::Kind::kKeysOut);
  EXPECT_EQ(vpc.RowText(14, 26, 59), "Cannot locate \\BOOTFLIP\\CONFIG.GAM");

  // The second run continues with the same Switcher, so F1 meets the open box: it must close it
  // and also open the editor, which Alt-Q leaves.
  testing::PressApart(vpc, {"F1", "Alt-Q"});
  EXPECT_EQ(testing::RunUntilEnd([&] { RunMenu(sw); }).kind, RunEnd::Kind::kKeysOut);
  EXPECT_FALSE(sw.state.statusBoxOpen);
  for (int row = 12; row <= 17; ++row) EXPECT_EQ(vpc.RowText(row), menuRows[row - 12]) << "row " << row;
}

// --- the countdown, in virtual time ----------------------------------------

struct Sample {
  std::int64_t afterMs;
  const char* shows;  // minutes:seconds
};

struct CountdownCase {
  const char* what;
  std::string delay;
  int minute, second;  // start, at 10 o'clock
  std::vector<std::pair<std::int64_t, std::string>> keys;  // at ms after the start
  std::vector<Sample> samples;
  int endHour, endMinute, endSecond;  // when the start message has shown for a second
};

// Shown for GetParam() in the test output: the case's description.
void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.what; }

// Test names from the descriptions: letters and digits, any other run as "_".
std::string CountdownName(const ::testing::TestParamInfo<CountdownCase>& info) {
  std::string name;
  for (char c : std::string(info.param.what)) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, CountsInVirtualTime) {
  const CountdownCase& c = GetParam();
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  vpc.clock.SetTime(10, c.minute, c.second);
  // Read after the clock is set, since the samples and keys are all placed relative to it.
  const std::int64_t start = vpc.clock.Milliseconds();
  std::vector<std::int64_t> at;
  for (const Sample& s : c.samples) at.push_back(start + s.afterMs);
  testing::ScreenSampler sampler(vpc, at);
  // The program must run on the sampler's PC and not on vpc.pc(), or no screens would be recorded.
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {c.delay});
  for (const auto& [afterMs, key] : c.keys) vpc.keyboard.PressAt(start + afterMs, key);

  EXPECT_EQ(MainMenu(sw), 0);
  // Asserted because the loop indexes seen by the number of samples. Row 20 of the screen is
  // rows[19], and the 44 characters compared are the 39 of the text and 5 for the time.
  ASSERT_EQ(sampler.seen.size(), c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i)
    EXPECT_EQ(sampler.seen[i].rows[19].substr(17, 44), std::string("Auto-Starting Current Configuration In ") + c.samples[i].shows)
        << c.what << " after " << c.samples[i].afterMs << " ms";
  EXPECT_EQ(vpc.RowText(20, 23, 57), "Auto-Starting Current Configuration");
  // The countdown line began at column 18, further left than this shorter message, so its start
  // must have been cleared.
  EXPECT_EQ(vpc.RowText(20, 3, 22), std::string(20, ' '));
  pc::TimeOfDay now = vpc.clock.Now();
  EXPECT_EQ(now.hour * 3600 + now.minute * 60 + now.second, c.endHour * 3600 + c.endMinute * 60 + c.endSecond)
      << c.what;
}

// The end is the start plus the delay plus one second: 10:15:20 with /S1 gives 10:16:20 and then
// 10:16:21. Moving the bar does not stop the count. In the last case the prompt is answered at
// 10:17:05, after the target of 10:16:20 has passed, so the count runs to the same minute and
// second of the next hour: at 10:17:06 it shows 59:14.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownTest,
    ::testing::Values(
        CountdownCase{"/S1 at 10:15:20", "/S1", 15, 20, {}, {{15, "01:00"}, {1500, "00:59"}, {59500, "00:01"}}, 10, 16, 21},
        CountdownCase{"/S0.5 at 10:15:40", "/S.5", 15, 40, {}, {{15, "00:30"}, {29500, "00:01"}}, 10, 16, 11},
        // A fraction counts as half a minute when its first decimal is 5, else not at all.
        CountdownCase{"/S2.59 at 10:15:20", "/S2.59", 15, 20, {}, {{15, "02:30"}, {1500, "02:29"}}, 10, 17, 51},
        CountdownCase{"/S2.7 at 10:15:20", "/S2.7", 15, 20, {}, {{15, "02:00"}, {1500, "01:59"}}, 10, 17, 21},
        CountdownCase{"/S0.4 starts at once", "/S0.4", 15, 20, {}, {}, 10, 15, 21},
        CountdownCase{"/S30 at minute 45", "/S30", 45, 0, {},
                      {{15, "30:00"}, {1500, "29:59"}, {900500, "15:00"}, {1200500, "10:00"}}, 11, 15, 1},
        CountdownCase{"/S2 at minute 58", "/S2", 58, 0, {}, {{15, "02:00"}, {1500, "01:59"}, {61500, "00:59"}}, 11, 0, 1},
        CountdownCase{"bar moved", "/S1", 15, 20, {{1000, "Down"}, {2000, "Down"}}, {{2500, "00:58"}}, 10, 16, 21},
        CountdownCase{"held past the target minute by the F5 prompt", "/S1", 15, 20,
                      {{1000, "F5"}, {105000, "n"}}, {{106500, "59:14"}}, 11, 16, 21}),
    CountdownName);

// A terminal too small for the screen shows a notice instead: the countdown
// waits with the seconds it had left, and goes on from them once the screen
// shows again.
TEST(CountdownHeld, WhileTheScreenCannotBeSeen) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  vpc.clock.SetTime(10, 15, 20);
  const std::int64_t start = vpc.clock.Milliseconds();
  // Out of sight for 30 seconds, from 10:15:25 to 10:15:55.
  vpc.video.HideScreenBetween(vpc.clock, start + 5000, start + 35000);
  testing::ScreenSampler sampler(vpc, {start + 4500, start + 34500, start + 36500});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {"/S1"});
  vpc.keyboard.PressAt(start + 20000, "Down");  // a key while out of sight holds nothing more
  EXPECT_EQ(MainMenu(sw), 0);
  ASSERT_EQ(sampler.seen.size(), 3u);
  // At 10:15:24 four seconds are gone, which leaves 56. The count resumes with 55 at 10:15:55, so
  // a second later it shows 54.
  const char* shown[] = {"00:56", "00:56", "00:54"};  // the line is not written meanwhile
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(sampler.seen[i].rows[19].substr(56, 5), shown[i]) << i;
  // 55 seconds after the screen came back at 10:15:55, and the start message's second.
  pc::TimeOfDay now = vpc.clock.Now();
  EXPECT_EQ(now.minute * 60 + now.second, 16 * 60 + 51);
}

}  // namespace
}  // namespace switcher
