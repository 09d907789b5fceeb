/*
 * Checks the texts kept for message numbers and the ways they reach screen row 1: composed in a
 * buffer and then shown, or reported as an error that waits for Esc. Keyboard, clock and screen
 * are simulated, so a test queues its keys before the call that waits for them, then reads the
 * row, the flags and the bytes left over. The buffer and the visible row are separate states, and
 * several tests check that one changes without the other.
 */
#include <gtest/gtest.h>

#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/typeahead.h"
#include "editor_fixture.h"

namespace editor::testing {
namespace {

TEST(MessageText, ExactTextsWithOneBlankAppended) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {2, " File not found "},
      {5, " File access denied "},
      {35, "  Insufficient memory "},
      {41, "  Line too long "},
      {103, "  Unable to erase old .BAK file "},
      {128, "  DOS critical error - Device not ready "},
      {306, " File modified.  Save it? (Y/N) "},
      {310, " Filename to Write to: "},
      {386, " File Name to Write to: "},
      {318, " Options [(B)ackwards (G)lobal (L)imit (U)ppercase (W)hole]: "},
      {327, " Working "},
      {4, " Message Text Not Found! "},
      {0, " Message Text Not Found! "},
      {9999, " Message Text Not Found! "},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageText(c.number), c.text) << c.number;
  EXPECT_EQ(MessageText(kMessageWorking).size(), 9u);
}

class ReportErrorTest : public EditorTest {};

TEST_F(ReportErrorTest, ShowsTheMessageWithTheEscRequestAndSetsErrorFlag) {
  // Queued before the call, because the report waits until it gets an Esc. The key has not been
  // polled into the typeahead yet, so the report does not throw it away.
  Press("Esc");
  ReportError(editor, 41);
  const std::string shown = "  Line too long - Press <Esc> to continue ";
  EXPECT_EQ(Row(1), shown + std::string(80 - shown.size(), ' '));
  EXPECT_EQ(RoleMap(1), std::string(80, 'm'));
  EXPECT_TRUE(ed().errorFlag);
  EXPECT_TRUE(editor.display.cursorDirty);
  // The buffer is blanked for the next redraw; the screen keeps the text.
  EXPECT_EQ(editor.display.messageLine.messageColumn, 1);
  // Index 2 held the L of "  Line too long", so a blank here shows that the buffer was cleared.
  EXPECT_EQ(editor.display.messageLine.text[2], ' ');
}

TEST_F(ReportErrorTest, AnUnknownNumberShowsTheFallbackText) {
  Press("Esc");
  ReportError(editor, 4);
  EXPECT_EQ(Row(1, 1, 51), " Message Text Not Found! - Press <Esc> to continue ");
}

TEST_F(ReportErrorTest, WaitsForEscOnlyAndThrowsAwayTypeahead) {
  // Typed ahead of the error: never taken as its answer.
  Type("ab");
  // Polling moves the typed keys into the typeahead, which is what the report has to empty.
  PollKeyboard(editor);
  ASSERT_TRUE(TypeaheadHoldsKey(editor));
  // During the wait: letters, Enter, an extended key whose scan code is 27
  // (Alt-]), none of which ends it; then Esc, then a key typed later.
  const std::int64_t t0 = vpc.clock.Milliseconds();
  vpc.keyboard.PressAt(t0 + 100, "x Enter Space");
  vpc.keyboard.PushBytes(t0 + 200, {0, 27});
  vpc.keyboard.PressAt(t0 + 1000, "Esc");
  vpc.keyboard.PressAt(t0 + 5000, "y");
  ReportError(editor, 41);
  EXPECT_GE(vpc.clock.Milliseconds(), t0 + 1000);
  // Returning before the 5000 ms mark shows that the Esc ended the wait; the one byte left is the
  // later y.
  EXPECT_LT(vpc.clock.Milliseconds(), t0 + 5000);
  EXPECT_FALSE(TypeaheadHoldsKey(editor));
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 1u);
}

TEST_F(ReportErrorTest, KeysPolledWithTheEscAreThrownAwayAfterIt) {
  Press("Esc a b");
  ReportError(editor, 35);
  EXPECT_FALSE(TypeaheadHoldsKey(editor));
}

TEST_F(ReportErrorTest, TheStoreReportsThroughIt) {
  Press("Esc");
  ed().ReportError(41);
  EXPECT_EQ(Row(1, 1, 16), "  Line too long ");
  EXPECT_TRUE(ed().errorFlag);
}

class MessageLineTest : public EditorTest {};

TEST_F(MessageLineTest, AppendComposesAndOnlyShowWrites) {
  Open({"text"});
  const std::string before = Row(1);
  ClearMessageLine(editor);
  AppendMessage(editor, " Read file: ");
  AppendMessage(editor, "A.TXT");
  EXPECT_EQ(Row(1), before);
  // 12 characters and then 5 more make 17, so the cursor stands in column 18.
  EXPECT_EQ(vpc.video.CursorColumn(), 18);
  EXPECT_EQ(vpc.video.CursorRow(), 1);
  ShowMessageLine(editor);
  EXPECT_EQ(Row(1, 1, 18), " Read file: A.TXT ");
  EXPECT_EQ(RoleMap(1), std::string(80, 'm'));
}

TEST_F(MessageLineTest, TextPastColumn80IsKeptButNotShown) {
  ClearMessageLine(editor);
  AppendMessage(editor, std::string(78, '.'));
  AppendMessage(editor, "abcd");
  ShowMessageLine(editor);
  EXPECT_EQ(Row(1, 77, 80), "..ab");
  // 78 dots and 4 letters fill indexes 0 to 81, so the next column is 83, while the cursor stays
  // at 80.
  EXPECT_EQ(editor.display.messageLine.messageColumn, 83);
  EXPECT_EQ(editor.display.messageLine.text[81], 'd');
  EXPECT_EQ(vpc.video.CursorColumn(), 80);
}

TEST_F(MessageLineTest, AppendingPastTheBufferIsCut) {
  ClearMessageLine(editor);
  // 320 characters are offered, but the column stops at 256.
  for (int i = 0; i < 4; ++i) AppendMessage(editor, std::string(80, 'x'));
  EXPECT_EQ(editor.display.messageLine.messageColumn, 256);
  ShowWorking(editor);
  // The text takes 9 columns; the blank in the tenth shows that the old x's are gone.
  EXPECT_EQ(Row(1, 1, 10), " Working  ");
  EXPECT_EQ(editor.display.messageLine.messageColumn, 10);
}

}  // namespace
}  // namespace editor::testing
