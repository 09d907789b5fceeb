/*
 * Runs the configuration edit form on a virtual PC, with its keys queued beforehand because
 * EditForm returns only when the form is saved or aborted. The first suite plays key scripts and
 * checks the list in memory, the menu file and the beeps. The second samples the screen at set
 * moments of the virtual clock and checks texts and attributes, in colour and in monochrome.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::Attr;
using Entries = std::vector<ConfigEntry>;

// For an aborted case, entries and current are not looked at: the test expects the three starting
// configurations instead.
struct FormCase {
  const char* what;
  std::string keys;  // key names; "type:" words are typed as text
  bool aborted;
  Entries entries;   // the saved list
  int current;
  int beeps;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by it, instead of
// dumping the bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.what; }

// Presses the key names; a word "=text" is typed as it stands ("_" for a blank).
void Script(pc::VirtualPc& vpc, const std::string& keys) {
  // Words are split at white space, which is why a typed blank has to be written "_":
  // "=__padded__" types two blanks, the word and two blanks more.
  std::istringstream words(keys);
  std::string word;
  while (words >> word) {
    if (word[0] == '=') {
      std::string text = word.substr(1);
      for (char& c : text)
        if (c == '_') c = ' ';
      vpc.keyboard.Type(text);
    } else {
      vpc.keyboard.Press(word);
    }
  }
}

class EditFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(EditFormTest, KeysMakeTheList) {
  const FormCase& c = GetParam();
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  // Read after StartUp, so that only what the form itself writes can make a difference.
  const std::string menuBefore = vpc.ReadFile("BOOTFLIP/BootFlip.MNU");
  Script(vpc, c.keys);
  bool aborted = false;
  EditForm(sw, sw.state.list, aborted);

  EXPECT_EQ(aborted, c.aborted);
  EXPECT_EQ(testing::Beeps(vpc), c.beeps);
  // Keys left over mean that an earlier F10 was accepted where the script expected a refusal and
  // had a correction still to type.
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u) << "the form ended before the script did";
  EXPECT_EQ(sw.kit.OpenWindowCount(), 0);
  EXPECT_FALSE(sw.state.statusBoxOpen);
  if (c.aborted) {
    EXPECT_EQ(sw.state.list, testing::ThreeConfigs());
    EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BootFlip.MNU"), menuBefore);
    return;
  }
  ConfigMenu expected;
  expected.count = static_cast<std::int16_t>(c.entries.size());
  expected.current = static_cast<std::int16_t>(c.current);
  for (std::size_t i = 0; i < c.entries.size(); ++i) expected.entries[i] = c.entries[i];
  // Memory and drive are checked separately, so a form that updates only one of them fails.
  EXPECT_EQ(sw.state.list, expected);
  EXPECT_EQ(testing::MenuOnDrive(vpc), expected);
}

// These three must match the drive BuildThreeConfigDrive makes, since scripts that leave a row
// alone expect it back unchanged.
const ConfigEntry kStd{"Standard DOS with EMM386", "STD"};
const ConfigEntry kGam{"Games: no EMS, mouse driver", "GAM"};
const ConfigEntry kNet{"Network client", "NET"};

// Field 1 is current at the start; Tab runs 1, 2, 3 ... 18; field 19 is
// reached with Down from field 17.
const std::string kToField19 = "Up Down";  // from field 1: 17, then 19

// Row n has its description in field 2n-1 and its extension in field 2n, so "Tab Tab Alt-D"
// empties the description of row 2. After a refused F10 the cursor stands in the faulty row's
// description, hence the Tab before each corrected extension. Beeps do not count refusals: two
// faulty entries give 3 beeps over two refused presses, and the kit's own range message gives
// none. A typed "fourth" is expected as "Fourth", but "padded" after leading blanks stays lower
// case.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EditFormTest,
    ::testing::Values(
        FormCase{"Esc changes nothing", "Tab Alt-D =zzz Esc", true, {}, 0, 0},
        FormCase{"unchanged F10 saves the same", "F10", false, {kStd, kGam, kNet}, 1, 0},
        FormCase{"a gap is closed up", "Tab Tab Alt-D F10", false, {kStd, kNet}, 1, 0},
        FormCase{"rows 1, 3 and 4 become 1, 2 and 3", "Tab Tab Alt-D Tab Tab Tab Tab =fourth Tab =4th "
                 "Tab Tab Tab Tab Tab Tab Tab Tab Tab Down Alt-D =3 F10",
                 false, {kStd, kNet, {"Fourth", "4TH"}}, 3, 0},
        FormCase{"blanks are trimmed", "Tab Tab Tab Tab Tab Tab =__padded__ Tab =x F10", false,
                 {kStd, kGam, kNet, {"padded", "X"}}, 1, 0},
        FormCase{"a blank description drops its entry", "Tab Tab Alt-D =___ F10", false, {kStd, kNet}, 1, 0},
        FormCase{"extension upper-cased, refused characters", "Tab =d.o_*s F10", false,
                 {{kStd.description, "DOS"}, kGam, kNet}, 1, 0},
        FormCase{"current above count", kToField19 + " Alt-D =5 F10 Alt-D =3 F10", false, {kStd, kGam, kNet}, 3, 1},
        // The kit's own range check refuses an empty or 0 current with its
        // message; a key, then the correction.
        FormCase{"empty current", kToField19 + " Alt-D F10 x =2 F10", false, {kStd, kGam, kNet}, 2, 0},
        FormCase{"current 0", kToField19 + " Alt-D =0 F10 x Alt-D =2 F10", false, {kStd, kGam, kNet}, 2, 0},
        // Alt-E also empties the current number, which the kit refuses on F10
        // with its message (the key Alt-D answers it).
        FormCase{"nothing at all", "Alt-E y F10 Alt-D =1 Down =only Tab =one F10", false, {{"Only", "ONE"}}, 1, 0},
        FormCase{"no description", "Tab Tab Alt-D Tab Tab Alt-D Shift-Tab Shift-Tab Shift-Tab Shift-Tab Alt-D F10 "
                 "=only Tab =one F10", false, {{"Only", "ONE"}}, 1, 1},
        FormCase{"description without extension", "Tab Tab Tab Tab Tab Tab =fourth F10 Tab =frt F10", false,
                 {kStd, kGam, kNet, {"Fourth", "FRT"}}, 1, 1},
        FormCase{"two faulty entries: the second first",
                 "Tab Tab Tab Tab Tab Tab =a Tab Tab =b F10 Tab =bbb F10 Tab =aaa F10", false,
                 {kStd, kGam, kNet, {"A", "AAA"}, {"B", "BBB"}}, 1, 3},
        FormCase{"BAK is refused", "Tab Tab Tab Tab Tab =bak F10 Tab =net F10", false, {kStd, kGam, kNet}, 1, 1},
        FormCase{"a correction after a gap lands where it is shown",
                 "Tab Tab Alt-D Tab Tab Tab Alt-D F10 Tab =net F10", false, {kStd, kNet}, 1, 1}));

// --- the form's screen ------------------------------------------------------

struct FormLook {
  const char* what;
  // Handed to StartUp; "/M" is what selects the monochrome look.
  std::vector<std::string> parameters;
  std::uint8_t white, text, label, footer, active, message;  // attributes
};

void PrintTo(const FormLook& c, std::ostream* out) { *out << c.what; }

class EditFormScreen : public ::testing::TestWithParam<FormLook> {};

TEST_P(EditFormScreen, TextsPlacesAndColours) {
  const FormLook& c = GetParam();
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  // The samples at 1000 and 3000 ms fall between the keys at 2000 and 4000, so each one sees a
  // form at rest.
  const std::int64_t start = vpc.clock.Milliseconds();
  // Looked at as the form opens, and after field 19 was changed to 2 and left.
  testing::ScreenSampler sampler(vpc, {start + 1000, start + 3000});
  pc::Pc sampled = sampler.Pc();
  // The Switcher must be built on the sampler's Pc, not on vpc.pc(), for the samples to be taken;
  // keys still go in through vpc.
  Switcher sw(sampled);
  StartUp(sw, {c.parameters});
  // From field 1, Up goes to 17 and Down to 19, where the number is replaced by 2; the last Up
  // leaves the field again.
  vpc.keyboard.PressAt(start + 2000, "Up Down Alt-D 2 Up");
  vpc.keyboard.PressAt(start + 4000, "Esc");
  bool aborted = false;
  EditForm(sw, sw.state.list, aborted);
  // Stops here if a sample is missing, as both are indexed below.
  ASSERT_EQ(sampler.seen.size(), 2u);

  const testing::ScreenSample& open = sampler.seen[0];
  // Columns and rows count from 1, and entry n stands on row 10 + n. Only the first description
  // has the active attribute, because field 1 is current when the form opens. The escapes are code
  // page 437 characters: a double-line frame and arrows.
  struct Place {
    int column, row;
    std::string shows;
    std::uint8_t attribute;
  } places[] = {
      {1, 1, "\xC9\xCD", c.white},
      {22, 1, " [ BootFlip 1.2 Configuration Edit ] ", c.white},
      {6, 3, "Use TAB, Shift-TAB, \x18, \x19 to move between fields.", c.text},
      {6, 4, "Use \x1B, \x1A, HOME, END to move within a field.", c.text},
      {6, 6, "Press DEL to delete a character, Alt-E to erase all fields or", c.text},
      {6, 7, "Alt-D to erase the current field.  Press INS to toggle insert mode.", c.text},
      {8, 9, "Configuration Description", c.label},
      {74, 9, "Ext.", c.label},
      {4, 11, "1.", c.label},
      {4, 19, "9.", c.label},
      {4, 21, "Current Configuration (AUTOEXEC.BAT and CONFIG.SYS)", c.label},
      {55, 21, ", Initially 1:", c.label},
      {20, 23, "Press The F10 Key To Save Or ESC To Abort", c.footer},
      {8, 11, "Standard DOS with EMM386", c.active},
      {74, 11, "STD", c.text},
      {8, 13, "Network client", c.text},
      {71, 21, "1", c.text},
      {5, 25, " [ Textual Description For Configuration 1 ] ", c.message},
  };
  for (const Place& p : places) {
    EXPECT_EQ(open.Text(p.column, p.row, p.shows.size()), p.shows) << c.what << " row " << p.row;
    // Only the first cell of each text has its attribute checked, though the whole text is
    // compared.
    EXPECT_EQ(open.Attribute(p.column, p.row), p.attribute) << c.what << " row " << p.row << " column " << p.column;
  }

  // ", Initially " keeps the number the form opened with.
  const testing::ScreenSample& changed = sampler.seen[1];
  EXPECT_EQ(changed.Text(55, 21, 14), ", Initially 1:");
  EXPECT_EQ(changed.Text(71, 21, 1), "2");
  // The last Up went from field 19 to 17, the description of row (17 + 1) / 2 = 9, so the message
  // names configuration 9.
  EXPECT_EQ(changed.Text(5, 25, 45), " [ Textual Description For Configuration 9 ] ");
  EXPECT_TRUE(aborted);
}

// In monochrome, labels, footer and message share the attribute of the white texts, and the active
// field is the ordinary text with its two colours swapped.
INSTANTIATE_TEST_SUITE_P(
    Displays, EditFormScreen,
    ::testing::Values(FormLook{"colour", {}, Attr(15, 0), Attr(7, 0), Attr(14, 0), Attr(10, 0), Attr(1, 3), Attr(3, 0)},
                      FormLook{"monochrome", {"/M"}, Attr(15, 0), Attr(7, 0), Attr(15, 0), Attr(15, 0), Attr(0, 7),
                               Attr(15, 0)}));

}  // namespace
}  // namespace switcher
