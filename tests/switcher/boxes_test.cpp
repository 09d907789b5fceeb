// The status box, the error box, the yes/no prompt and the "Press A Key To
// Exit" box: places, frames and colours in colour and monochrome.
#include <gtest/gtest.h>

#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::Attr;
using testing::RunEnd;

struct BoxLook {
  const char* what;
  std::vector<std::string> parameters;
  std::uint8_t boxFrame, boxText, errorFrame, errorText;
};

void PrintTo(const BoxLook& c, std::ostream* out) { *out << c.what; }

class Boxes : public ::testing::TestWithParam<BoxLook> {
 protected:
  pc::VirtualPc vpc;
  void SetUp() override { testing::BuildThreeConfigDrive(vpc); }
};

TEST_P(Boxes, PlacesFramesAndColours) {
  const BoxLook& c = GetParam();
  const std::int64_t start = vpc.clock.Milliseconds();
  // Looked at while the prompt waits (at its first extended key) and
  // while the "Press A Key To Exit" box waits.
  testing::ScreenSampler sampler(vpc, {start + 1000, start + 3000});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, c.parameters);

  StatusBox(sw, "first line", "second line");
  EXPECT_EQ(vpc.RowText(12, 24, 24), "\xDA");
  EXPECT_EQ(vpc.RowText(17, 75, 75), "\xD9");
  EXPECT_EQ(vpc.Attributes(12, 24, 24)[0], c.boxFrame);
  EXPECT_EQ(vpc.RowText(14, 25, 36), " first line ");
  EXPECT_EQ(vpc.RowText(15, 26, 36), "second line");
  EXPECT_EQ(vpc.Attributes(14, 26, 26)[0], c.boxText);
  // Reused: the interior is blanked in box text, no second window.
  StatusBox(sw, "again");
  EXPECT_EQ(vpc.Attributes(15, 74, 74)[0], c.boxText);
  EXPECT_EQ(vpc.RowText(15, 25, 74), std::string(50, ' '));
  EXPECT_EQ(vpc.RowText(14, 26, 31), "again ");
  EXPECT_EQ(sw.kit.OpenWindowCount(), 1);

  // The error box takes the newest window's place.
  ErrorBox(sw, "something failed");
  EXPECT_EQ(sw.kit.OpenWindowCount(), 1);
  EXPECT_EQ(vpc.RowText(12, 9, 9), "\xDA");
  EXPECT_EQ(vpc.RowText(16, 75, 75), "\xD9");
  EXPECT_EQ(vpc.Attributes(16, 75, 75)[0], c.errorFrame);
  EXPECT_EQ(vpc.RowText(14, 11, 26), "something failed");
  EXPECT_EQ(vpc.Attributes(14, 11, 11)[0], c.errorText);
  sw.kit.Drop_Window();

  vpc.keyboard.PressAt(start + 1000, "F6");
  vpc.keyboard.PressAt(start + 2000, "n");
  EXPECT_EQ(AskYesNo(sw, "Reboot PC"), 'N');
  vpc.keyboard.PressAt(start + 4000, "x");
  const RunEnd end = testing::RunUntilEnd([&] { PressAKeyToExit(sw, pc::kDosPathNotFound, "it failed"); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  EXPECT_EQ(end.exitCode, pc::kDosPathNotFound);  // the failure's status, never 0
  EXPECT_EQ(vpc.machine.Console(), std::string(kFarewell) + "\n\nbootflip: it failed\n");
  ASSERT_EQ(sampler.seen.size(), 2u);

  const testing::ScreenSample& prompt = sampler.seen[0];
  EXPECT_EQ(prompt.Text(50, 5, 1), "\xD5");
  EXPECT_EQ(prompt.Text(78, 9, 1), "\xBE");
  EXPECT_EQ(prompt.Attribute(50, 5), c.boxFrame);
  EXPECT_EQ(prompt.Text(52, 7, 16), "Reboot PC (y/n)?");
  EXPECT_EQ(prompt.Attribute(52, 7), c.boxText);

  const testing::ScreenSample& exitBox = sampler.seen[1];
  EXPECT_EQ(exitBox.Text(50, 20, 1), "\xD6");
  EXPECT_EQ(exitBox.Text(74, 24, 1), "\xBD");
  EXPECT_EQ(exitBox.Attribute(74, 24), c.boxFrame);
  EXPECT_EQ(exitBox.Text(52, 22, 19), "Press A Key To Exit");
  EXPECT_EQ(exitBox.Attribute(52, 22), c.boxText);
}

INSTANTIATE_TEST_SUITE_P(Displays, Boxes,
                         ::testing::Values(BoxLook{"colour", {}, Attr(15, 4), Attr(14, 4), Attr(15, 7), Attr(4, 7)},
                                           BoxLook{"monochrome", {"/M"}, Attr(15, 0), Attr(15, 0), Attr(15, 0),
                                                   Attr(15, 0)}));

TEST(YesNoPrompt, APastedLetterAnswersNothing) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  testing::PressApart(vpc, {"Paste-Begin y Y Paste-End", "n"});
  EXPECT_EQ(AskYesNo(sw, "Reboot PC"), 'N');
}

}  // namespace
}  // namespace switcher
