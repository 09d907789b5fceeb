/*
 * Checks that the kit's three numbered slots save, restore and free whole screens on a virtual PC
 * whose cells and cursor can be read back. Tests draw, save, overdraw and restore, so a slot that
 * kept nothing would leave the later drawing in view. Slot 1 is special when saved before the kit
 * has drawn: restoring it also raises the video's count of found screens shown.
 */
#include <gtest/gtest.h>

#include "pc/virtual/virtual_pc.h"
#include "screen_pattern.h"
#include "screenkit/screen_kit.h"

namespace {

using screenkit::ScreenKit;
using screenkit_test::FillPattern;

struct ScreenSlots : testing::Test {
  pc::VirtualPc vpc;
  ScreenKit kit{vpc.pc()};
};

TEST_F(ScreenSlots, ScreenAsFoundComesBackWithCursorAndGoesToTheHost) {
  FillPattern(vpc.video);  // what the program found: not drawn by the kit
  pc::ScreenCells found = vpc.video.Cells();
  kit.Save_Screen(1);
  kit.Cursor_Hide();
  kit.Fill_Area(1, 1, 80, 25, 15, 1);
  kit.Save_Screen(2);
  kit.Restore_Screen(1);
  EXPECT_TRUE(vpc.video.Cells() == found);
  EXPECT_EQ(vpc.video.CursorColumn(), 17);
  EXPECT_EQ(vpc.video.CursorRow(), 9);
  EXPECT_EQ(vpc.video.CursorShape(), 0x0405);
  EXPECT_EQ(vpc.video.ScreenAsFoundShown(), 1);
  kit.Restore_Screen(2);
  // Background 1 in the high four bits and foreground 15 in the low four give 0x1F, the fill saved
  // in slot 2.
  EXPECT_EQ(vpc.video.At(40, 12).attribute, 0x1F);
  EXPECT_TRUE(vpc.video.CursorHidden());
  EXPECT_EQ(vpc.video.ScreenAsFoundShown(), 1);  // slot 2 is the kit's own screen
  kit.Restore_Screen(1);                         // slot 1 lasts the whole run
  EXPECT_TRUE(vpc.video.Cells() == found);
  EXPECT_EQ(vpc.video.ScreenAsFoundShown(), 2);
}

TEST_F(ScreenSlots, SlotsAreIndependentAndFreedSlotsRestoreNothing) {
  kit.Put_Text(1, 1, 7, 0, "one");
  kit.Save_Screen(1);
  kit.Put_Text(1, 1, 7, 0, "two");
  vpc.video.SetCursor(5, 6);
  kit.Save_Screen(2);
  kit.Put_Text(1, 1, 7, 0, "six");
  kit.Save_Screen(3);
  struct Step {
    int restore;
    // Out of saving order and with slot 2 twice: a restore must neither use up its slot nor
    // disturb the others.
    const char* shown;
  } steps[] = {{2, "two"}, {1, "one"}, {3, "six"}, {2, "two"}};
  for (const Step& s : steps) {
    kit.Restore_Screen(s.restore);
    EXPECT_EQ(vpc.RowText(1, 1, 3), s.shown) << s.restore;
  }
  EXPECT_EQ(vpc.video.ScreenAsFoundShown(), 0);  // slot 1 was taken after drawing
  kit.Free_Screen(2);
  kit.Put_Text(1, 1, 7, 0, "new");
  kit.Restore_Screen(2);
  EXPECT_EQ(vpc.RowText(1, 1, 3), "new");
  kit.Save_Screen(2);  // a freed slot takes a copy again
  kit.Put_Text(1, 1, 7, 0, "xxx");
  kit.Restore_Screen(2);
  EXPECT_EQ(vpc.RowText(1, 1, 3), "new");
}

TEST_F(ScreenSlots, SavingAgainReplacesTheCopy) {
  kit.Put_Text(1, 1, 7, 0, "old");
  kit.Save_Screen(3);
  kit.Put_Text(1, 1, 7, 0, "new");
  kit.Save_Screen(3);
  kit.Put_Text(1, 1, 7, 0, "zzz");
  kit.Restore_Screen(3);
  EXPECT_EQ(vpc.RowText(1, 1, 3), "new");
}

TEST_F(ScreenSlots, SlotNumbersOutsideOneToThreeAreIgnored) {
  // 0 and 4 lie just outside the valid range. Had the save worked, the restore would bring back
  // "abc".
  for (int slot : {0, 4, -1, 100}) {
    kit.Put_Text(1, 1, 7, 0, "abc");
    kit.Save_Screen(slot);
    kit.Put_Text(1, 1, 7, 0, "def");
    kit.Restore_Screen(slot);
    kit.Free_Screen(slot);
    EXPECT_EQ(vpc.RowText(1, 1, 3), "def") << slot;
  }
}

}  // namespace
