/*
 * Queues keys on a simulated keyboard, runs a form and then looks at where the cursor stands or
 * what text was stored. F10 at the end of the queue makes the run return with the cursor still in
 * the field it had reached. The first tests go from field to field; the later ones stay inside one
 * field and move, insert, overwrite and delete there.
 */
#include <gtest/gtest.h>

#include <string>

#include "edit_form_rig.h"

namespace {

using screenkit::FormKey;
using screenkit_test::EditFormRig;

// Field 19 lies outside the Tab order: Tab goes from 18 to 1, while Down reaches 19 from 17. Nine
// Downs from field 1 pass 3, 5 and so on, stand in 17 after the eighth and land in 19 with the
// ninth.
TEST(FormNavigation, EveryMovingKeyFollowsTheNeighbourTable) {
  struct Case {
    int start;
    const char* keys;
    int landsIn;
  } cases[] = {
      {1, "Tab", 2},          {2, "Tab", 3},          {17, "Tab", 18},         {18, "Tab", 1},
      {19, "Tab", 17},        {3, "Enter", 4},        {18, "Enter", 1},        {5, "Ctrl-Right", 6},
      {18, "Ctrl-Right", 1},  {2, "Shift-Tab", 1},    {1, "Shift-Tab", 18},    {10, "Shift-Tab", 9},
      {19, "Shift-Tab", 1},   {3, "Ctrl-Left", 2},    {1, "Ctrl-Left", 18},    {1, "Up", 17},
      {2, "Up", 18},          {3, "Up", 1},           {4, "Up", 2},            {17, "Up", 15},
      {19, "Up", 17},         {1, "Down", 3},         {2, "Down", 4},          {16, "Down", 18},
      {17, "Down", 19},       {18, "Down", 2},        {19, "Down", 1},         {1, "Tab Tab Tab", 4},
      {1, "Down Down Down Down Down Down Down Down Down", 19},
      {19, "Down Tab Shift-Tab Up", 17},
  };
  for (const Case& c : cases) {
    EditFormRig rig;
    rig.Build();
    rig.vpc.keyboard.Press(std::string(c.keys) + " F10");
    EXPECT_EQ(rig.Run(c.start), FormKey::kF10);
    EXPECT_EQ(rig.FieldAtCursor(), c.landsIn) << "from " << c.start << " with " << c.keys;
  }
}

TEST(FormNavigation, TabRunsThroughAllEighteenEntriesAndBack) {
  EditFormRig rig;
  rig.Build();
  std::string keys;
  // Seventeen Tabs lead from 1 to 18, and the eighteenth wraps to 1.
  for (int i = 0; i < 18; ++i) keys += "Tab ";
  rig.vpc.keyboard.Press(keys + "F10");
  rig.Run(1);
  EXPECT_EQ(rig.FieldAtCursor(), 1);
}

TEST(FormNavigation, AStartFieldThatDoesNotExistStartsAtTheFirstField) {
  for (int start : {0, 20, -3}) {
    EditFormRig rig;
    rig.Build();
    rig.vpc.keyboard.Press("F10");
    rig.Run(start);
    EXPECT_EQ(rig.FieldAtCursor(), 1) << start;
  }
}

TEST(FormNavigation, AFormWithoutFieldsReturnsAtOnce) {
  pc::VirtualPc vpc;
  screenkit::ScreenKit kit{vpc.pc()};
  kit.Create_Fields(3);
  kit.Run_Form(1);
  EXPECT_EQ(kit.Last_Form_Key(), FormKey::kNone);
}

TEST(FormNavigation, ANeighbourThatIsNoFieldKeepsTheCursorWhereItIs) {
  pc::VirtualPc vpc;
  screenkit::ScreenKit kit{vpc.pc()};
  std::string a = "one", b = "two";
  kit.Create_Fields(2);
  // Neighbours 0 and 5 name no field, as just 1 and 2 are added. Field 1 sits in row 3 and field 2
  // in row 4, so the row tells which one holds the cursor.
  kit.Add_Field(1, 0, 5, 0, 2, 10, 3);
  kit.String_Field(1, a, "*****");
  kit.Add_Field(2, 1, 1, 1, 1, 10, 4);
  kit.String_Field(2, b, "*****");
  vpc.keyboard.Press("Up Down Shift-Tab F10");
  kit.Run_Form(1);
  EXPECT_EQ(vpc.video.CursorRow(), 3);
  EXPECT_EQ(kit.Last_Form_Key(), FormKey::kF10);
}

// Cursor keys inside field 1 after typing "abc" (shown "Abc": the mask's
// first position upper-cases), then an x typed at the cursor.
TEST(FormNavigation, KeysWithinAFieldMoveTheCursorAndEdit) {
  struct Case {
    const char* keys;
    const char* stored;
  } cases[] = {
      {"", "Abcx"},
      {"Left", "Abxc"},
      {"Home", "XAbc"},
      {"Home Right", "Axbc"},
      {"Home End", "Abcx"},
      {"Left Left Left Left Left", "XAbc"},
      {"End Right Right", "Abcx"},
      {"Home Del", "Xbc"},
      {"Left Del", "Abx"},
      {"End Del", "Abcx"},
      {"Backspace", "Abx"},
      {"Home Backspace", "XAbc"},
      {"Home Ins", "Xbc"},
      {"Home Right Ins", "Axc"},
      {"Home Ins Ins", "XAbc"},
      {"Ins End", "Abcx"},
      {"Alt-D", "X"},
      {"PgUp F1 Ctrl-A", "Abcx"},  // keys the form does not know change nothing
  };
  // A run starts out inserting, and Ins switches to overwriting and back: Home Ins x turns Abc
  // into Xbc, while a second Ins gives XAbc.
  for (const Case& c : cases) {
    EditFormRig rig;
    rig.Build();
    rig.vpc.keyboard.Type("abc");
    rig.vpc.keyboard.Press(c.keys);
    rig.vpc.keyboard.Press("x F10");
    rig.Run(1);
    EXPECT_EQ(rig.descriptions[0], c.stored) << c.keys;
  }
}

TEST(FormNavigation, AFullFieldTakesNoInsertionButItsLastPositionCanBeRetyped) {
  EditFormRig rig;
  rig.descriptions[0] = std::string(60, 'a');
  rig.Build();
  // The b is refused, since 60 characters leave no room to insert; End then puts the cursor on the
  // last a, which c replaces.
  rig.vpc.keyboard.Press("Home b Right End c F10");
  rig.Run(1);
  EXPECT_EQ(rig.descriptions[0], std::string(59, 'a') + "c");
}

TEST(FormNavigation, EndStopsOnTheLastPositionOfAFullField) {
  EditFormRig rig;
  rig.extensions[0] = "DOS";
  rig.Build();
  rig.vpc.keyboard.Press("End Right");
  // No F10 is queued, so the cursor is read while the form is still waiting in the field.
  rig.RunUntilKeysRunOut(2);
  EXPECT_EQ(rig.vpc.video.CursorColumn(), 76);
}

}  // namespace
