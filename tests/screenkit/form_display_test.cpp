/*
 * Checks what the form shows: field texts and colours, the message on row 25, and the cursor's
 * place and shape. Tests that look at a waiting form let the key script run out, so the picture
 * stays as it was; tests of what remains after a run end it with F10. Expected positions come from
 * the rig's helpers.
 */
#include <gtest/gtest.h>

#include "edit_form_rig.h"

namespace {

using screenkit_test::EditFormRig;
using screenkit_test::kActiveAttribute;
using screenkit_test::Marks;
using screenkit_test::kFieldAttribute;
using screenkit_test::kMessageAttribute;

TEST(FormDisplay, ShowFieldsDrawsEveryFieldWithEmptyPositionsMarked) {
  EditFormRig rig;
  rig.descriptions[0] = "MS-DOS 6.22";
  rig.extensions[0] = "DOS";
  rig.current = 1;
  rig.Build();
  // The text has 11 characters, so 60 - 11 = 49 positions are marked empty.
  EXPECT_EQ(rig.Shown(1), "MS-DOS 6.22" + Marks(49));
  EXPECT_EQ(rig.Shown(2), "DOS");
  EXPECT_EQ(rig.Shown(3), Marks(60));
  EXPECT_EQ(rig.Shown(18), Marks(3));
  EXPECT_EQ(rig.Shown(19), "1");
  for (int id = 1; id <= 19; ++id) {
    for (std::uint8_t a : rig.vpc.Attributes(EditFormRig::RowOf(id), EditFormRig::ColumnOf(id),
                                             EditFormRig::ColumnOf(id) + EditFormRig::WidthOf(id) - 1))
      EXPECT_EQ(a, kFieldAttribute) << id;
  }
}

TEST(FormDisplay, ActiveFieldAndItsMessageAreShownAndTakenAwayAgain) {
  EditFormRig rig;
  rig.Build();
  // Taken before the run, while row 25 still shows the plain window frame.
  std::string bottomFrame = rig.vpc.RowText(25);
  rig.vpc.keyboard.Press("Tab");
  rig.RunUntilKeysRunOut(1);  // now in field 2
  EXPECT_EQ(rig.AttributeOf(2), kActiveAttribute);
  EXPECT_EQ(rig.AttributeOf(1), kFieldAttribute);
  std::string message = EditFormRig::MessageOf(2);
  EXPECT_EQ(rig.vpc.RowText(25, 5, 4 + static_cast<int>(message.size())), message);
  EXPECT_EQ(rig.vpc.video.At(5, 25).attribute, kMessageAttribute);

  EditFormRig next;
  next.Build();
  next.vpc.keyboard.Press("Tab Tab");
  next.RunUntilKeysRunOut(1);  // field 3: its shorter message replaces the longer one
  std::string shorter = EditFormRig::MessageOf(3);
  // The message starts in column 5, so its 45 characters end in column 49; the one for field 2 has
  // 68 and reached column 72. Columns 50 to 72 must therefore show the frame again.
  int end = 4 + static_cast<int>(shorter.size());
  EXPECT_EQ(next.vpc.RowText(25, 5, end), shorter);
  EXPECT_EQ(next.vpc.RowText(25, end + 1, 80), bottomFrame.substr(static_cast<std::size_t>(end)));
  EXPECT_EQ(next.vpc.video.At(end + 1, 25).attribute, 0x0F);
}

TEST(FormDisplay, LeavingTheFormTakesTheHighlightAndMessageAway) {
  EditFormRig rig;
  rig.Build();
  std::string bottomFrame = rig.vpc.RowText(25);
  rig.vpc.keyboard.Press("Tab F10");
  rig.Run(1);
  EXPECT_EQ(rig.AttributeOf(2), kFieldAttribute);
  EXPECT_EQ(rig.vpc.RowText(25), bottomFrame);
}

TEST(FormDisplay, CursorSitsInTheFieldUnderlinedForInsertAndBlockForOverwrite) {
  // Field 1 starts in column 8, so three typed characters leave the cursor in 8 + 3 = 11; Ins
  // switches the mode back and forth.
  struct Case {
    const char* keys;
    std::uint16_t shape;
    int column;
  } cases[] = {{"", pc::kCursorUnderlineColour, 8},
               {"a b c", pc::kCursorUnderlineColour, 11},
               {"a b c Ins", pc::kCursorBlockColour, 11},
               {"a b c Ins Ins", pc::kCursorUnderlineColour, 11},
               {"a b c Home", pc::kCursorUnderlineColour, 8}};
  for (const Case& c : cases) {
    EditFormRig rig;
    rig.Build();
    rig.vpc.keyboard.Press(c.keys);
    rig.RunUntilKeysRunOut(1);
    EXPECT_EQ(rig.vpc.video.CursorShape(), c.shape) << c.keys;
    EXPECT_EQ(rig.vpc.video.CursorColumn(), c.column) << c.keys;
    EXPECT_EQ(rig.vpc.video.CursorRow(), 11) << c.keys;
  }
}

TEST(FormDisplay, InsertModeIsOnAtTheStartOfEveryRun) {
  EditFormRig rig;
  rig.descriptions[0] = "abc";
  rig.Build();
  // Ins leaves the first run in overwrite mode; had that lasted, x would replace the a and give
  // Xbc.
  rig.vpc.keyboard.Press("Ins F10");
  rig.Run(1);
  rig.vpc.keyboard.Press("x F10");
  rig.Run(1);
  EXPECT_EQ(rig.descriptions[0], "Xabc");
}

}  // namespace
