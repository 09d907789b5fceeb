#include <gtest/gtest.h>

#include "editor/io/messages.h"
#include "editor/io/typeahead.h"
#include "editor_fixture.h"

namespace editor::testing {
namespace {

class TypeaheadTest : public EditorTest {
 protected:
  // Every byte in the ring, taken out.
  std::vector<std::uint8_t> Drain() {
    std::vector<std::uint8_t> bytes;
    while (TypeaheadHoldsKey(editor)) bytes.push_back(NextKey(editor));
    return bytes;
  }
};

TEST_F(TypeaheadTest, SixKeysAPollInOrder) {
  Type("abcdefghij");
  Press("Down");
  EXPECT_TRUE(PollKeyboard(editor));
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 6u);  // g to j and the two bytes of Down
  EXPECT_TRUE(PollKeyboard(editor));
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u);
  const std::vector<std::uint8_t> expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 0, 0x50};
  EXPECT_EQ(Drain(), expected);
  // The ring and the BIOS buffer are both empty by now, so the poll reports false.
  EXPECT_FALSE(PollKeyboard(editor));
}

// Pasted text is not held to six keys a poll: one poll takes what fits.
TEST_F(TypeaheadTest, APasteIsPolledAsFastAsTheRingTakesIt) {
  Press("Paste-Begin");
  Type(std::string(100, 'p'));
  Press("Paste-End");
  Type("abcdefghij");
  EXPECT_TRUE(PollKeyboard(editor));
  // Built whole, not by inserts: GCC 12 at -O3 warns falsely on growing a two-byte vector.
  std::vector<std::uint8_t> expected(104, 'p');
  expected[0] = 0;
  expected[1] = 0xF0;
  expected[102] = 0;
  expected[103] = 0xF1;
  EXPECT_EQ(Drain(), expected);
  // After the end mark keys come six a poll again.
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 10u);
  PollKeyboard(editor);
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 4u);
  PollKeyboard(editor);
  Drain();
}

// Taking the marks out of the ring, in any way, sets and clears pasting.
TEST_F(TypeaheadTest, TakingAPasteMarkSetsOrClearsPasting) {
  Press("Paste-Begin");
  Type("xy");
  PollKeyboard(editor);
  EXPECT_EQ(NextKey(editor), 0);
  EXPECT_FALSE(editor.keyboard.pasting);
  EXPECT_EQ(NextKey(editor), 0xF0);
  EXPECT_TRUE(editor.keyboard.pasting);
  EXPECT_EQ(Drain(), (std::vector<std::uint8_t>{'x', 'y'}));
  EXPECT_TRUE(editor.keyboard.pasting);
  // A message's emptying of the ring still sees the end mark.
  Type("z");
  Press("Paste-End");
  PollKeyboard(editor);
  EmptyTypeahead(editor);
  EXPECT_FALSE(editor.keyboard.pasting);
  // A 0xF0 typed as a character is no mark.
  Press("Ctrl-P");
  Type("\xF0");
  PollKeyboard(editor);
  Drain();
  EXPECT_FALSE(editor.keyboard.pasting);
}

TEST_F(TypeaheadTest, AFullRingLeavesKeysInTheBiosBuffer) {
  Type(std::string(300, 'k'));
  // Sixty polls of up to six keys could take 360, so the ring's room is what stops them, not the
  // number of polls.
  for (int i = 0; i < 60; ++i) PollKeyboard(editor);
  // A key is taken only while both bytes of an extended key would fit.
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 300u - 254u);
  EXPECT_EQ(Drain().size(), 254u);
  PollKeyboard(editor);
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 300u - 254u - 6u);
}

TEST_F(TypeaheadTest, TheRingWrapsAround) {
  // A hundred rounds of three bytes pass 300 through a ring that stops at 254, so its positions
  // must wrap on the way.
  for (int round = 0; round < 100; ++round) {
    Type("xyz");
    PollKeyboard(editor);
    ASSERT_EQ(Drain(), (std::vector<std::uint8_t>{'x', 'y', 'z'})) << round;
  }
}

TEST_F(TypeaheadTest, TheAbortKeyIsQueuedWhenNothingIsAbortable) {
  Press("Ctrl-U");
  PollKeyboard(editor);
  EXPECT_EQ(Drain(), std::vector<std::uint8_t>{21});
  EXPECT_FALSE(editor.keyboard.abortFlag);
}

TEST_F(TypeaheadTest, TheAbortKeyAbortsWhileAbortable) {
  editor.keyboard.abortable = true;
  Type("ab");
  Press("Ctrl-U");
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 500, "Esc");
  PollKeyboard(editor);
  EXPECT_TRUE(editor.keyboard.abortFlag);
  EXPECT_FALSE(editor.keyboard.abortShowing);
  EXPECT_EQ(Row(1, 1, 18), "  Command aborted ");
  // The message threw away the keys typed before it; the abort key itself
  // never reaches the ring.
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u);
}

TEST_F(TypeaheadTest, ASecondAbortWhileTheMessageShowsDoesNothing) {
  editor.keyboard.abortable = true;
  const std::int64_t t0 = vpc.clock.Milliseconds();
  Press("Ctrl-U");
  vpc.keyboard.PressAt(t0 + 100, "Ctrl-U");
  vpc.keyboard.PressAt(t0 + 200, "Esc");
  PollKeyboard(editor);
  EXPECT_TRUE(editor.keyboard.abortFlag);
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u);
  EXPECT_GE(vpc.clock.Milliseconds(), t0 + 200);
  // One message, one Esc: nothing else waits.
  EXPECT_FALSE(TypeaheadHoldsKey(editor));
}

TEST_F(TypeaheadTest, AScanCodeIsNeverTakenForTheAbortKey) {
  editor.keyboard.abortable = true;
  Press("Alt-Y");  // scan code 21, the abort key's byte
  PollKeyboard(editor);
  EXPECT_FALSE(editor.keyboard.abortFlag);
  EXPECT_EQ(Drain(), (std::vector<std::uint8_t>{0, 21}));
}

TEST_F(TypeaheadTest, KeyWaitingNeverPollsWhileARedrawMustComplete) {
  Type("a");
  editor.display.redrawInterruptible = false;
  EXPECT_FALSE(KeyWaiting(editor));
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 1u);
  editor.display.redrawInterruptible = true;
  ed().changes.completeRedrawDue = true;
  EXPECT_FALSE(KeyWaiting(editor));
  ed().changes.completeRedrawDue = false;
  EXPECT_TRUE(KeyWaiting(editor));
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u);
}

TEST_F(TypeaheadTest, WaitForKeyWaitsForAKeyOrAnAbort) {
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 300, "q");
  EXPECT_EQ(WaitForKey(editor), 'q');
  editor.keyboard.abortFlag = true;
  Type("r");
  EXPECT_EQ(WaitForKey(editor), 0);
  editor.keyboard.abortFlag = false;
  EXPECT_EQ(WaitForKey(editor), 'r');
}

}  // namespace
}  // namespace editor::testing
