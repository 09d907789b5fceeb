/*
 * Types key scripts into the form and checks what reaches the rig's strings and number, and what
 * row 24 asks or reports. A field keeps its own text while it is edited; leaving it or pressing
 * F10 stores that text, while Esc does not. The number in field 19 must pass its test before the
 * form moves on or ends by F10. Run is used where the script makes the form return,
 * RunUntilKeysRunOut where the form is still waiting when the screen is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "edit_form_rig.h"

namespace {

using screenkit::FormKey;
using screenkit_test::EditFormRig;
using screenkit_test::Marks;
using screenkit_test::kMessageAttribute;

// Builds the expected row: the text starts in column 40 minus half its length, less 1 for the
// string index. The 65 characters of kOutOfRange give 40 - 32 - 1 = index 7. Replacing as many
// blanks as the text has characters keeps the row at 80.
std::string Centred(const std::string& text) {
  std::string row(80, ' ');
  row.replace(static_cast<std::size_t>(40 - static_cast<int>(text.size()) / 2 - 1), text.size(), text);
  return row;
}

const std::string kInvalidNumber = "Invalid number - press any key ... and make correction!";
const std::string kOutOfRange = "Error value must be in the range 1 to 9 - press any key & correct";

TEST(FormInput, MasksTakeCharactersAsTypedOrUpperCased) {
  // With dosx in a field of three, d, o and s fill it, then x takes the place of the s, giving
  // DOX. Field 19 holds one character, so 7 replaces the 1 in the same way; its stored entry is
  // not used, since the value goes to current.
  struct Case {
    int field;
    const char* typed;
    const char* stored;
  } cases[] = {{1, "hello world", "Hello world"}, {1, "1st: ok", "1st: ok"}, {2, "dos", "DOS"},
               {4, "w9x", "W9X"},                 {2, "dosx", "DOX"},        {19, "7", ""}};
  // A full field in insert mode takes a character only in its last position,
  // where it replaces what was there.
  for (const Case& c : cases) {
    EditFormRig rig;
    rig.Build();
    rig.vpc.keyboard.Type(c.typed);
    rig.vpc.keyboard.Press("F10");
    rig.Run(c.field);
    if (c.field == 19) {
      EXPECT_EQ(rig.current, 7);
    } else if (c.field % 2 == 1) {
      // Field / 2 turns the odd ids 1, 3, 5 into index 0, 1, 2; even ids need one less, so field 4
      // gives index 1.
      EXPECT_EQ(rig.descriptions[static_cast<std::size_t>(c.field / 2)], c.stored) << c.typed;
    } else {
      EXPECT_EQ(rig.extensions[static_cast<std::size_t>(c.field / 2 - 1)], c.stored) << c.typed;
    }
  }
}

TEST(FormInput, ExtensionsRefuseTheirCharactersWhichAlsoDoNotClearTheField) {
  for (char refused : EditFormRig::RefusedInExtensions()) {
    // A zero also announces a scan code, so it would swallow the first byte of the F10 that
    // follows.
    if (refused == 8 || refused == 9 || refused == 13 || refused == 27 || refused == 0) continue;  // keys of their own
    EditFormRig rig;
    rig.extensions[0] = "OLD";
    rig.Build();
    // The refused character comes first, just when an accepted one would clear OLD.
    rig.vpc.keyboard.PushBytes(0, {static_cast<std::uint8_t>(refused)});
    rig.vpc.keyboard.Press("F10");
    rig.Run(2);
    EXPECT_EQ(rig.extensions[0], "OLD") << static_cast<int>(refused);

    EditFormRig typed;
    typed.Build();
    typed.vpc.keyboard.PushBytes(0, {'a', static_cast<std::uint8_t>(refused), 'b'});
    typed.vpc.keyboard.Press("F10");
    typed.Run(2);
    EXPECT_EQ(typed.extensions[0], "AB") << static_cast<int>(refused);
  }
}

TEST(FormInput, DescriptionsTakeWhatExtensionsRefuse) {
  EditFormRig rig;
  rig.Build();
  rig.vpc.keyboard.Type("a.b *c/d");
  rig.vpc.keyboard.Press("F10");
  rig.Run(1);
  EXPECT_EQ(rig.descriptions[0], "A.b *c/d");
}

TEST(FormInput, AnAllowedSetTakesOnlyItsCharacters) {
  EditFormRig rig;
  rig.Build();
  // Must follow Build, which sets options for the same field.
  rig.kit.Field_Options(2, 0, "0123456789", "");
  rig.vpc.keyboard.Type("1a2");
  rig.vpc.keyboard.Press("F10");
  rig.Run(2);
  EXPECT_EQ(rig.extensions[0], "12");
}

TEST(FormInput, TheFirstCharacterTypedAfterEnteringClearsAnExtension) {
  // In the Tab Shift-Tab case the A is stored and field 2 is entered again, so b clears it and
  // leaves B, not AB. After Ins, x gives X and not XAT, because the field is cleared even in
  // overwrite mode.
  struct Case {
    int start;
    const char* keys;
    const char* stored;
  } cases[] = {
      {2, "d", "D"},
      {2, "d o s", "DOS"},
      {2, "Ins x", "X"},                   // Ins is not typing
      {2, "! x", "X"},                     // a refused character does not count
      {2, "a Tab Shift-Tab b", "B"},       // entering again arms it again
      {1, "Tab w", "W"},                   // also when entered from another field
      {2, "", "BAT"},
  };
  for (const Case& c : cases) {
    EditFormRig rig;
    rig.extensions[0] = "BAT";
    rig.Build();
    rig.vpc.keyboard.Press(c.keys);
    rig.vpc.keyboard.Press("Shift-Tab Tab F10");  // leave and come back: stored, not cleared
    rig.Run(c.start);
    EXPECT_EQ(rig.extensions[0], c.stored) << c.keys;
  }
  EditFormRig plain;  // without the option, typing inserts
  plain.descriptions[0] = "Old";
  plain.Build();
  plain.vpc.keyboard.Press("x F10");
  plain.Run(1);
  EXPECT_EQ(plain.descriptions[0], "XOld");
}

TEST(FormInput, RefusedKeysSoundTheKitToneOnlyWhenItIsOn) {
  for (bool on : {false, true}) {
    EditFormRig rig;
    rig.Build();
    rig.kit.Error_Beep(on);
    // The two refused characters and PgUp make the three tones; d and F10 make none.
    rig.vpc.keyboard.Press("! . PgUp d F10");
    rig.Run(2);
    EXPECT_EQ(rig.vpc.speaker.Tones().size(), on ? 3u : 0u);
    for (const pc::Tone& tone : rig.vpc.speaker.Tones()) EXPECT_GT(tone.durationMs, 0);
    EXPECT_EQ(rig.extensions[0], "D");
  }
}

TEST(FormInput, IntegerFieldShowsItsTwoMessagesOnRowTwentyFour) {
  // The letter and the lone minus are no numbers, while 0 is one but lies below 1. After Alt-D the
  // field gets the range message, the same one an emptied number gets after erasing all.
  struct Case {
    const char* keys;
    const std::string& message;
  } cases[] = {{"x Tab", kInvalidNumber}, {"- Tab", kInvalidNumber}, {"0 Tab", kOutOfRange},
               {"x Up", kInvalidNumber},  {"x F10", kInvalidNumber}, {"Alt-D Down", kOutOfRange}};
  for (const Case& c : cases) {
    EditFormRig rig;
    rig.Build();
    rig.vpc.keyboard.Press(c.keys);
    // The script ends while the message waits for its key, so row 24 still shows it.
    rig.RunUntilKeysRunOut(19);
    EXPECT_EQ(rig.vpc.RowText(24), Centred(c.message)) << c.keys;
    for (std::uint8_t a : rig.vpc.Attributes(24, 1, 80)) EXPECT_EQ(a, kMessageAttribute) << c.keys;
    EXPECT_EQ(rig.FieldAtCursor(), 19) << c.keys;
    EXPECT_EQ(rig.current, 1) << c.keys;
  }
}

TEST(FormInput, AfterTheMessageTheCursorStaysInTheFieldWithTheText) {
  EditFormRig rig;
  rig.Build();
  std::string row24 = rig.vpc.RowText(24);
  // The a only dismisses the message and is not typed, so the field still shows X.
  rig.vpc.keyboard.Press("x Tab a");
  rig.RunUntilKeysRunOut(19);
  EXPECT_EQ(rig.vpc.RowText(24), row24);
  EXPECT_EQ(rig.FieldAtCursor(), 19);
  EXPECT_EQ(rig.Shown(19), "X");
  EXPECT_EQ(rig.current, 1);

  EditFormRig corrected;
  corrected.Build();
  // The 0 is refused, a takes the message away, 7 replaces the 0, and the second Tab moves on to
  // field 17, where F10 ends the run.
  corrected.vpc.keyboard.Press("0 Tab a 7 Tab F10");
  EXPECT_EQ(corrected.Run(19), FormKey::kF10);
  EXPECT_EQ(corrected.current, 7);
  EXPECT_EQ(corrected.FieldAtCursor(), 17);
}

TEST(FormInput, EscAfterTheMessageGivesTheFieldItsValueBack) {
  // The Esc answers the message and puts the stored 4 back without ending the form, so the last
  // F10 finds a valid number and is the key returned.
  for (const char* keys : {"x Tab Esc F10", "0 F10 Esc F10", "Alt-D Tab Esc F10"}) {
    EditFormRig rig;
    rig.current = 4;
    rig.Build();
    rig.vpc.keyboard.Press(keys);
    EXPECT_EQ(rig.Run(19), FormKey::kF10) << keys;
    EXPECT_EQ(rig.current, 4) << keys;
    EXPECT_EQ(rig.Shown(19), "4") << keys;
    EXPECT_EQ(rig.FieldAtCursor(), 19) << keys;
  }
}

TEST(FormInput, AltEAsksOnRowTwentyFour) {
  EditFormRig rig;
  rig.Build();
  rig.vpc.keyboard.Press("Alt-E");
  rig.RunUntilKeysRunOut(5);
  EXPECT_EQ(rig.vpc.RowText(24), Centred("Erase all entries!  Are you sure? (Y/N)"));
  // The question itself starts in column 21, so the colour in column 1 shows that the row is
  // painted from its start.
  EXPECT_EQ(rig.vpc.video.At(1, 24).attribute, kMessageAttribute);
}

TEST(FormInput, AltEAnsweredNoChangesNothing) {
  // Esc here answers the question rather than ending the form, which is why F10 is still the key
  // returned. The q is neither yes nor no, so a real answer follows it.
  for (const char* answer : {"n", "N", "Esc", "q n"}) {
    EditFormRig rig;
    // Entries not listed become empty strings, so the other seven descriptions are blank.
    rig.descriptions = {"One", "Two"};
    rig.extensions = {"ONE", "TWO"};
    rig.current = 2;
    rig.Build();
    std::string row24 = rig.vpc.RowText(24);
    rig.vpc.keyboard.Press(std::string("Alt-E ") + answer + " F10");
    EXPECT_EQ(rig.Run(5), FormKey::kF10) << answer;
    EXPECT_EQ(rig.FieldAtCursor(), 5) << answer;
    EXPECT_EQ(rig.vpc.RowText(24), row24) << answer;
    EXPECT_EQ(rig.descriptions[1], "Two") << answer;
    EXPECT_EQ(rig.extensions[0], "ONE") << answer;
    EXPECT_EQ(rig.Shown(3), "Two" + Marks(57)) << answer;
  }
}

TEST(FormInput, AltEAnsweredYesEmptiesEveryFieldAndGoesToTheFirst) {
  EditFormRig rig;
  rig.descriptions = {"One", "Two", "Three"};
  rig.extensions = {"ONE", "TWO", "THR"};
  rig.current = 3;
  rig.Build();
  rig.vpc.keyboard.Press("Alt-E y");
  rig.RunUntilKeysRunOut(6);
  EXPECT_EQ(rig.FieldAtCursor(), 1);
  // Field 19 is included: the erased number shows as an empty position, not as 0.
  for (int id = 1; id <= 19; ++id) EXPECT_EQ(rig.Shown(id), Marks(EditFormRig::WidthOf(id))) << id;
  EXPECT_EQ(rig.descriptions[0], "One");  // nothing stored yet
}

TEST(FormInput, F10AfterEraseAllStoresTheEmptiedFieldsAndTestsTheNumber) {
  EditFormRig rig;
  rig.descriptions = {"One", "Two", "Three"};
  rig.extensions = {"ONE", "TWO", "THR"};
  rig.current = 3;
  rig.Build();
  rig.vpc.keyboard.Press("Alt-E Y");
  // Answering yes leaves the cursor in field 1, so this text goes into the first description.
  rig.vpc.keyboard.Type("new");
  rig.vpc.keyboard.Press("F10");
  rig.RunUntilKeysRunOut(6);  // the emptied number fails its test
  EXPECT_EQ(rig.vpc.RowText(24), Centred(kOutOfRange));
  EXPECT_EQ(rig.FieldAtCursor(), 19);

  // The emptied texts last into this second run, so a valid number is all F10 still needs to store
  // them.
  rig.vpc.keyboard.Press("a 2 F10");
  EXPECT_EQ(rig.Run(19), FormKey::kF10);
  EXPECT_EQ(rig.descriptions[0], "New");
  EXPECT_EQ(rig.descriptions[1], "");
  EXPECT_EQ(rig.descriptions[2], "");
  EXPECT_EQ(rig.extensions[0], "");
  EXPECT_EQ(rig.extensions[2], "");
  EXPECT_EQ(rig.current, 2);
}

// F10 stores the field it leaves; the other emptied fields wait until the
// number passes, so Esc after the refused F10 finds them unchanged.
TEST(FormInput, AnF10RefusedAfterEraseAllStoresOnlyTheFieldItLeft) {
  EditFormRig rig;
  rig.descriptions = {"One", "Two", "Three"};
  rig.extensions = {"ONE", "TWO", "THR"};
  rig.current = 3;
  rig.Build();
  // F10 leaves field 1 and stores it empty, then the number is refused. The first Esc answers that
  // message, the second ends the form.
  rig.vpc.keyboard.Press("Alt-E Y F10 Esc Esc");
  EXPECT_EQ(rig.Run(6), FormKey::kEsc);
  EXPECT_EQ(rig.descriptions[0], "");
  EXPECT_EQ(rig.descriptions[1], "Two");
  EXPECT_EQ(rig.descriptions[2], "Three");
  EXPECT_EQ(rig.extensions[0], "ONE");
  EXPECT_EQ(rig.extensions[2], "THR");
  EXPECT_EQ(rig.current, 3);
}

TEST(FormInput, EscAfterEraseAllStoresNothing) {
  EditFormRig rig;
  rig.descriptions = {"One"};
  rig.extensions = {"ONE"};
  rig.Build();
  // No Tab or F10 comes between the erasing and Esc, so even field 1, where the cursor now stands,
  // is not stored.
  rig.vpc.keyboard.Press("Alt-E Y Esc");
  EXPECT_EQ(rig.Run(3), FormKey::kEsc);
  EXPECT_EQ(rig.descriptions[0], "One");
  EXPECT_EQ(rig.extensions[0], "ONE");
  EXPECT_EQ(rig.current, 1);
}

TEST(FormInput, F10StoresTheCurrentFieldAndEscStoresNothing) {
  // In the description x is inserted before Old, while the first letter typed in the extension
  // clears OLD. Tab stores the field it leaves, so a later Esc drops only the text of the field
  // still being edited.
  struct Case {
    const char* keys;
    FormKey key;
    const char* description;
    const char* extension;
  } cases[] = {
      {"x F10", FormKey::kF10, "XOld", "OLD"},
      {"x Esc", FormKey::kEsc, "Old", "OLD"},
      {"Tab n e w Esc", FormKey::kEsc, "Old", "OLD"},
      {"x Tab n e w Esc", FormKey::kEsc, "XOld", "OLD"},  // the description was left: stored
      {"x Tab n e w F10", FormKey::kF10, "XOld", "NEW"},
  };
  for (const Case& c : cases) {
    EditFormRig rig;
    rig.descriptions[0] = "Old";
    rig.extensions[0] = "OLD";
    rig.Build();
    rig.vpc.keyboard.Press(c.keys);
    EXPECT_EQ(rig.Run(1), c.key) << c.keys;
    EXPECT_EQ(rig.descriptions[0], c.description) << c.keys;
    EXPECT_EQ(rig.extensions[0], c.extension) << c.keys;
  }
}

TEST(FormInput, EscIsIgnoredWhenNotAllowed) {
  EditFormRig rig;
  rig.Build();
  // Build allows Esc, so this call has to come after it.
  rig.kit.Escape_Allowed(false);
  rig.vpc.keyboard.Press("x Esc y F10");
  EXPECT_EQ(rig.Run(1), FormKey::kF10);
  // The y lands right behind the X: the ignored Esc neither ended the run nor gave the field its
  // old text back.
  EXPECT_EQ(rig.descriptions[0], "Xy");
}

TEST(FormInput, FieldsKeepTheirTextsFromOneRunToTheNext) {
  EditFormRig rig;
  rig.Build();
  rig.vpc.keyboard.Press("a Tab b Tab F10");
  rig.Run(1);
  // The form draws and stores its own text, so this change is not picked up, and the next F10
  // writes A over it.
  rig.descriptions[0] = "changed behind the form";
  rig.kit.Show_Fields();
  EXPECT_EQ(rig.Shown(1), "A" + Marks(59));
  rig.vpc.keyboard.Press("F10");
  rig.Run(1);
  EXPECT_EQ(rig.descriptions[0], "A");
}

}  // namespace
