/*
 * Lays out a form of 19 fields over the rig's own strings and number, then runs it on the keys
 * queued in vpc.keyboard. Odd ids up to 17 are descriptions on the left, even ids extensions on
 * the right, and 19 is the number. Values are set before Build, which hands them to the fields and
 * draws them. The position helpers repeat the coordinates used in Build, so the two must change
 * together.
 */
#include "edit_form_rig.h"

#include <gtest/gtest.h>

namespace screenkit_test {

EditFormRig::EditFormRig() { vpc.video.Cells().fill(pc::Cell{' ', 0x07}); }

int EditFormRig::ColumnOf(int id) { return id == 19 ? 71 : (id % 2 == 1 ? 8 : 74); }
// Integer division puts both ids of a pair on one row: 1 and 2 give 11, 17 and 18 give 19.
int EditFormRig::RowOf(int id) { return id == 19 ? 21 : 10 + (id + 1) / 2; }
int EditFormRig::WidthOf(int id) { return id == 19 ? 1 : (id % 2 == 1 ? 60 : 3); }

std::string EditFormRig::MessageOf(int id) {
  if (id == 19) return " [ Config Number Corresponding To The Present CONFIG.SYS & AUTOEXEC.BAT ] ";
  std::string k = std::to_string((id + 1) / 2);
  if (id % 2 == 1) return " [ Textual Description For Configuration " + k + " ] ";
  return " [ AUTOEXEC.xxx and CONFIG.xxx File Extension For Configuration " + k + " ] ";
}

const std::string& EditFormRig::RefusedInExtensions() {
  static const std::string refused = [] {
    std::string s;
    for (int c = 0; c < 32; ++c) s += static_cast<char>(c);
    return s + " !\"*+,./:;<=>?[\\]|";
  }();
  return refused;
}

void EditFormRig::Build() {
  kit.Create_Fields(19);
  for (int id = 1; id <= 19; ++id) kit.Add_Message(id, 5, 25, MessageOf(id));
  for (int k = 1; k <= 9; ++k) {
    int id = 2 * k - 1;
    // Tab goes to the fourth neighbour: 1 to 2, and 18 back to 1. Only field 17 links to 19,
    // through its second neighbour.
    kit.Add_Field(id, k == 1 ? 17 : 2 * k - 3, k == 9 ? 19 : 2 * k + 1, k == 1 ? 18 : 2 * k - 2, 2 * k, 8, 10 + k);
    // The mask is as long as the field is wide, 1 + 59 = 60; its ! upper-cases the first character
    // and * takes the rest as typed.
    kit.String_Field(id, descriptions[static_cast<std::size_t>(k - 1)], "!" + std::string(59, '*'));
  }
  for (int k = 1; k <= 9; ++k) {
    int id = 2 * k;
    kit.Add_Field(id, k == 1 ? 18 : 2 * k - 2, k == 9 ? 2 : 2 * k + 2, 2 * k - 1, k == 9 ? 1 : 2 * k + 1, 74, 10 + k);
    kit.String_Field(id, extensions[static_cast<std::size_t>(k - 1)], "!!!");
    kit.Field_Options(id, screenkit::kFieldClearOnFirstKey, "", RefusedInExtensions());
  }
  kit.Add_Field(19, 17, 1, 1, 17, 71, 21);
  kit.Integer_Field(19, current, "!", 1, 9);
  // On failure ASSERT_TRUE leaves only Build; the calling test goes on.
  ASSERT_TRUE(kit.Open_Window(1, 1, 80, 25, 15, 0, screenkit::kFrameDouble));
  kit.Form_Colours(1, 3, 7, 0, 3, 0);
  kit.Error_Beep(false);
  kit.Show_Fields();
  kit.Escape_Allowed(true);
}

screenkit::FormKey EditFormRig::Run(int startField) {
  kit.Run_Form(startField);
  return kit.Last_Form_Key();
}

void EditFormRig::RunUntilKeysRunOut(int startField) {
  // The exception leaves Run_Form while it waits, so the highlight and message stay on the screen.
  EXPECT_THROW(kit.Run_Form(startField), pc::KeyScriptExhausted);
}

int EditFormRig::FieldAtCursor() const {
  int column = vpc.video.CursorColumn();
  int row = vpc.video.CursorRow();
  for (int id = 1; id <= 19; ++id)
    if (row == RowOf(id) && column >= ColumnOf(id) && column < ColumnOf(id) + WidthOf(id)) return id;
  return 0;
}

std::string EditFormRig::Shown(int id) const {
  return vpc.RowText(RowOf(id), ColumnOf(id), ColumnOf(id) + WidthOf(id) - 1);
}

std::uint8_t EditFormRig::AttributeOf(int id) const {
  return vpc.video.At(ColumnOf(id), RowOf(id)).attribute;
}

}  // namespace screenkit_test
