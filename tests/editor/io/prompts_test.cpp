/*
 * Queues key presses first, then calls a prompt, which would otherwise wait for input, and checks
 * what it returns. The answer string goes in as the default and comes out as the result, while the
 * abort, error and insert-mode flags live in the editor and outlast the call. Tests that walk a
 * table share one fixture across its rows, so each row sets those flags again before its keys are
 * pressed. Leftover typeahead is checked too, since an unread key would answer the next prompt.
 */
#include <gtest/gtest.h>

#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/io/typeahead.h"
#include "editor_fixture.h"

namespace editor::testing {
namespace {

// The open one-line text gives the cursor a place to return to when a prompt closes.
class PromptTest : public EditorTest {
 protected:
  PromptTest() { Open({"text"}); }
};

TEST_F(PromptTest, ReadLineKeys) {
  const struct {
    const char* name;
    std::string start;
    int maxLength;
    const char* keys;
    // The Ctrl-P row writes "\x01" "b" as two literals because a hex escape runs on over hex
    // digits, and b is one.
    std::string answer;
    bool aborted = false;
  } cases[] = {
      {"a first character replaces the default", "abc", 28, "x Enter", "x"},
      {"Enter keeps the default", "abc", 28, "Enter", "abc"},
      {"End then typing appends", "abc", 28, "End x y Enter", "abcxy"},
      {"Home then typing inserts", "abc", 28, "Home x Enter", "xabc"},
      {"Ctrl-B is Home", "abc", 28, "Ctrl-B x Enter", "xabc"},
      {"Left and Del", "abc", 28, "Left Left Del Enter", "ac"},
      {"Ctrl-S and Ctrl-G", "abc", 28, "Ctrl-S Ctrl-S Ctrl-G Enter", "ac"},
      {"Right stops after the end", "abc", 28, "Home Right Right Right Right x Enter", "abcx"},
      {"Ctrl-D is Right", "abc", 28, "Home Ctrl-D x Enter", "axbc"},
      {"Backspace keeps the default and deletes left", "abc", 28, "Backspace Enter", "ab"},
      {"Backspace at the start does nothing", "abc", 28, "Home Backspace Enter", "abc"},
      {"Ctrl-R brings back the default", "abc", 28, "x y Ctrl-R Enter", "abc"},
      {"Ctrl-R after editing keys", "abc", 28, "Backspace Backspace Ctrl-R z Enter", "abcz"},
      {"Esc empties and aborts", "abc", 28, "Esc", "", true},
      {"Ctrl-X clears", "abc", 28, "End Ctrl-X q Enter", "q"},
      {"Ctrl-Home clears", "abc", 28, "Ctrl-Home q Enter", "q"},
      {"Ctrl-Y cuts at the cursor", "abcdef", 28, "Left Left Ctrl-Y Enter", "abcd"},
      {"Ctrl-End cuts at the cursor", "abcdef", 28, "Home Right Ctrl-End Enter", "a"},
      {"Word left", "abc def", 28, "Ctrl-Left x Enter", "abc xdef"},
      {"Ctrl-A is word left", "abc def", 28, "Ctrl-A Ctrl-A x Enter", "xabc def"},
      {"Word left over trailing blanks", "ab  ", 28, "Ctrl-Left x Enter", "xab  "},
      {"Word right", "abc def ghi", 28, "Home Ctrl-Right Ctrl-Right Ctrl-Y Enter", "abc def "},
      {"Ctrl-F is word right", "abc def", 28, "Home Ctrl-F x Enter", "abc xdef"},
      {"Ins switches to overwrite", "abc", 28, "Home Ins x Enter", "xbc"},
      {"Ctrl-V switches to overwrite, appending at the end", "ab", 28, "Home Ctrl-V x y z Enter", "xyz"},
      {"Overwrite at full length replaces", "abcde", 5, "Ins Home x y Enter", "xycde"},
      {"Insert at full length ignores", "abcde", 5, "Home x Enter", "abcde"},
      {"Typing stops at the maximum length", "", 3, "a b c d Enter", "abc"},
      {"The default is cut to the maximum", "abcdef", 4, "Enter", "abcd"},
      {"Ctrl-P types a control character", "abc", 28, "Ctrl-P a b Enter", "\x01" "b"},
      {"Ctrl-P takes any key", "abc", 28, "End Ctrl-P Enter Enter", "abc\x0d"},
      {"Unknown extended keys keep the default", "abc", 28, "F5 PgDn x Enter", "abcx"},
      {"Other control keys do nothing", "abc", 28, "Ctrl-C Ctrl-K Ctrl-W Ctrl-Z Enter", "abc"},
      {"Tab does nothing", "abc", 28, "Tab Enter", "abc"},
  };
  for (const auto& c : cases) {
    // The Ins and Ctrl-V rows change this setting and it outlasts the call. Left in overwrite, x
    // at Home of a full "abcde" would give "xbcde" instead of being ignored.
    editor.keyboard.promptInsertMode = true;
    editor.keyboard.abortFlag = false;
    Press(c.keys);
    std::string answer = c.start;
    // The field is two columns wider than the longest answer: 30 for 28 characters, 5 for 3.
    ReadLine(editor, 20, 1, c.maxLength + 2, c.maxLength, true, answer);
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(editor.keyboard.abortFlag, c.aborted) << c.name;
    // Nothing left means the prompt ended on the row's last key and not before. In "End Ctrl-P
    // Enter Enter" the first Enter is stored as \x0d and the second one ends the prompt.
    EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u) << c.name;
  }
}

TEST_F(PromptTest, TheInsertSettingLastsFromPromptToPrompt) {
  Press("Ins Enter");
  std::string answer;
  ReadLine(editor, 20, 1, 30, 28, true, answer);
  EXPECT_FALSE(editor.keyboard.promptInsertMode);
  // The cursor shape has to agree with the setting, so that the user can see which mode is on.
  EXPECT_EQ(vpc.video.CursorShape(), editor.video.overwriteCursor);
  EXPECT_FALSE(vpc.keyboard.InsertActive());
}

TEST_F(PromptTest, PromptLineShowsThePromptAndTheAnswerField) {
  std::string answer = "OLD.TXT";
  // End comes first because a character typed at once would replace the default. Ctrl-P then turns
  // a into code 1.
  Press("End Ctrl-P a Enter");
  PromptLine(editor, MessageText(kMessageReadFileName), kFileNamePromptWidth, answer);
  EXPECT_EQ(answer, "OLD.TXT\x01");
  EXPECT_TRUE(editor.keyboard.abortable);
  // The prompt's line is blanked afterwards and the cursor is back in the text.
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(vpc.video.CursorRow(), 3);
  EXPECT_EQ(vpc.video.CursorColumn(), 1);
}

TEST_F(PromptTest, TheFieldShowsControlCharactersAndBlanksToItsEnd) {
  std::string answer = "OLD.TXT";
  Press("End Ctrl-P a Enter");
  // Not through PromptLine, whose line is blanked at the end.
  const std::string prompt = MessageText(kMessageReadFileName);  // 12 characters
  ShowMessage(editor, prompt);
  // A marker just past the field: if ReadLine blanked one column too many, the x would be gone.
  FastWrite(editor, "x", 1, 32, 0x07);
  ReadLine(editor, 13, 1, 20, 18, true, answer);
  // The prompt fills columns 1 to 12 and column 13 is a blank before the answer. OLD.TXT then
  // stands in 14 to 20, and code 1, drawn as the letter A, in 21 with the control attribute.
  EXPECT_EQ(Row(1, 1, 22), " Read file:  OLD.TXTA ");
  EXPECT_EQ(Attribute(1, 21), editor.video.controlAttribute);
  EXPECT_EQ(Attribute(1, 20), editor.video.attributes.message);
  EXPECT_EQ(Row(1, 22, 31), std::string(10, ' '));
  EXPECT_EQ(Row(1, 32, 32), "x");  // column offset + width - 1 is past the field
}

TEST_F(PromptTest, APromptStartedAfterAnAbortReturnsAtOnce) {
  editor.keyboard.abortFlag = true;
  Type("x");
  std::string answer = "keep";
  PromptLine(editor, " Read file: ", kFileNamePromptWidth, answer);
  EXPECT_EQ(answer, "keep");
  // The x is still waiting, so the prompt returned without reading a key. The default survives as
  // well, unlike after Esc, which empties the answer.
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 1u);
}

TEST_F(PromptTest, TheAbortKeyEndsAPromptLikeEsc) {
  std::string answer = "abc";
  Press("x Ctrl-U");
  // Esc falls due 100 ms after the other keys instead of being queued with them. The last check
  // shows that it is used up too.
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 100, "Esc");
  PromptLine(editor, " Search for: ", 40, answer);
  EXPECT_EQ(answer, "");
  EXPECT_TRUE(editor.keyboard.abortFlag);
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u);
}

TEST_F(PromptTest, NumberAnswers) {
  const struct {
    const char* keys;
    std::int32_t current;
    // A leading sign makes the number relative to current: +5 from 100 is 105, and -200 gives -100
    // without being clamped. +0 is the exception and gives 0, not 100.
    std::int32_t result;
    bool message36 = false;
  } cases[] = {
      {"Enter", 100, 100},
      {"+ 5 Enter", 100, 105},
      {"- 5 Enter", 100, 95},
      {"5 Enter", 100, 5},
      {"- 2 0 0 Enter", 100, -100},
      {"+ 0 Enter", 100, 0},
      {"Space Space 7 Enter", 100, 7},
      {"4 0 0 0 0 Enter", 1, 40000},
      {"+ 4 0 0 0 0 0 0 Enter", 100, 4000100},
      {"a b c Enter", 100, 0, true},
      {"1 2 x Enter", 100, 0, true},
      {"+ Enter", 100, 0, true},
      {"9 9 9 9 9 9 9 9 9 9 Enter", 1, 0, true},
      {"+ 1 0 0 Enter", 2147483600, 0, true},
      {"Ctrl-X Enter", 100, 0},
  };
  for (const auto& c : cases) {
    // The last row expects no error right after rows that set errorFlag, so a stale flag would
    // fail it.
    editor.keyboard.abortFlag = ed().errorFlag = false;
    Press(c.keys);
    // Esc for message 36 comes later: the message empties the typeahead first.
    if (c.message36) vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 1000, "Esc");
    // Zero is also the result of a failure, so errorFlag has to tell the two apart. 2147483600 +
    // 100 passes 2147483647 and is reported, while an emptied field is a plain 0 without a
    // message.
    EXPECT_EQ(AskNumber(editor, MessageText(kMessageGotoLine), c.current), c.result) << c.keys;
    EXPECT_EQ(ed().errorFlag, c.message36) << c.keys;
    EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u) << c.keys;
  }
}

// The 5 already typed is dropped. As 0 can also be a real answer, a caller has to look at
// abortFlag.
TEST_F(PromptTest, AnAbortedNumberIsZero) {
  Press("5 Esc");
  EXPECT_EQ(AskNumber(editor, MessageText(kMessageGotoLine), 100), 0);
  EXPECT_TRUE(editor.keyboard.abortFlag);
}

TEST_F(PromptTest, ParseIntegerShowsMessage36) {
  Press("Esc");
  EXPECT_EQ(ParseInteger(editor, "12a"), 0);
  EXPECT_EQ(Row(1, 1, 18), "  Invalid integer ");
  // Both ends of the 32-bit range are accepted. The lower one is the harder case, since 2147483648
  // without its sign does not fit.
  EXPECT_EQ(ParseInteger(editor, "  -2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInteger(editor, "+2147483647"), INT32_MAX);
}

TEST_F(PromptTest, YesNoKeys) {
  const struct {
    const char* keys;
    bool yes;
    bool aborted;
  } cases[] = {
      {"y", true, false},     {"Y", true, false},      {"Ctrl-Y", true, false},
      {"n", false, false},    {"N", false, false},     {"Ctrl-N", false, false},
      {"Esc", false, true},   {"x Enter q y", true, false},
      {"Alt-Y n", false, false},  // an extended key is no answer
  };
  for (const auto& c : cases) {
    // Clearing abortable as well lets the check below show that the question itself leaves it set.
    editor.keyboard.abortFlag = editor.keyboard.abortable = false;
    Press(c.keys);
    // Esc gives false just as n does; abortFlag makes the difference. Keys that are no answer are
    // skipped, so "x Enter q y" comes out as yes.
    EXPECT_EQ(ConfirmYesNo(editor, MessageText(kMessageOverwriteFile)), c.yes) << c.keys;
    EXPECT_EQ(editor.keyboard.abortFlag, c.aborted) << c.keys;
    EXPECT_TRUE(editor.keyboard.abortable) << c.keys;
    EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u) << c.keys;
  }
}

TEST_F(PromptTest, AnExtendedKeyIsNeverALetterOfTheSet) {
  // The replace question's keys Y, N, A, Q as control codes: PgDn's scan
  // code reads as 'Q' and F7's as 'A'.
  constexpr char kReplaceKeys[] = {25, 14, 1, 17, 0};
  Press("PgDn F7 n");
  // The result is the control code from the set, not the letter typed: n is the 14th letter. Had
  // the scan codes been taken for letters, PgDn would have returned 17 at once.
  EXPECT_EQ(AskKeyFromSet(editor, MessageText(kMessageReplaceQuestionKeys), kReplaceKeys), 14);
  EXPECT_EQ(Row(1, 1, 12), " <Y/N/A/Q>: ");
  // A plain q does give 17, so PgDn was passed over for being an extended key and not because Q is
  // missing from the set.
  Press("q");
  EXPECT_EQ(AskKeyFromSet(editor, MessageText(kMessageReplaceQuestionKeys), kReplaceKeys), 17);
}

}  // namespace
}  // namespace editor::testing
