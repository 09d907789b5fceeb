// The brief help with the windows it pushes down, and the question asked
// before a changed text is closed.
#include <gtest/gtest.h>

#include "editor/io/brief_help.h"
#include "editor/io/save_question.h"
#include "editor/store/cursor_bookkeeping.h"
#include "files_fixture.h"

namespace editor {
namespace {

using testing::FilesTest;

TEST(BriefHelpLines, AreEightyCharactersWithTheBarsInColumns21_41And62) {
  for (std::string_view line : kHelpLines) {
    EXPECT_EQ(line.size(), 80u) << line;
    std::vector<std::size_t> bars;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\xB3') bars.push_back(i + 1);
    }
    EXPECT_EQ(bars, (std::vector<std::size_t>{21, 41, 62})) << line;
  }
}

class BriefHelp : public FilesTest {
 protected:
  BriefHelp() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
    SetText(lines);
    W().fileName = "C:\\CONFIG.SYS";
  }
};

TEST_F(BriefHelp, OneWindowMovesDownBelowTheHelpAndBack) {
  // The cursor on text row 20 of the window (screen row 22).
  W().cursorLine = testing::LineAt(W(), 20);
  SyncCursorRow(W());
  ASSERT_EQ(W().cursorRow, 20);
  ToggleHelp(editor);
  EXPECT_TRUE(editor.files.helpShown);
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(Row(row), kHelpLines[row - 1]) << row;
    EXPECT_EQ(Attribute(row, 40), kHelpAttribute);
  }
  EXPECT_EQ(Row(6), std::string(80, ' '));
  EXPECT_EQ(Attribute(6, 1), kHelpAttribute);
  EXPECT_EQ(editor.video.messageRow, 7);
  EXPECT_EQ(W().topRow, 8);
  EXPECT_EQ(Row(8, 2, 11), "CONFIG.SYS");
  EXPECT_EQ(RoleMap(8, 1, 1), "s");
  // The cursor stays visible: the text scrolled up by three lines.
  EXPECT_EQ(W().cursorRow, 17);
  EXPECT_EQ(W().topLine, testing::LineAt(W(), 4));
  EXPECT_EQ(Row(25, 1, 7), "line 20");

  ToggleHelp(editor);
  EXPECT_FALSE(editor.files.helpShown);
  EXPECT_EQ(editor.video.messageRow, 1);
  EXPECT_EQ(editor.video.firstWindowRow, 2);
  EXPECT_EQ(W().topRow, 2);
  EXPECT_EQ(W().bottomRow, 25);
  EXPECT_EQ(Row(2, 2, 11), "CONFIG.SYS");
  EXPECT_EQ(Row(3, 1, 6), "line 4");
}

TEST_F(BriefHelp, AnUpperWindowTooSmallGrowsToRowTenWhicheverIsCurrent) {
  for (bool lowerCurrent : {false, true}) {
    SCOPED_TRACE(lowerCurrent ? "lower window current" : "upper window current");
    EditWindow& upper = W();
    upper.topRow = 2;
    upper.bottomRow = 6;
    SetFirstTextRow(upper);
    EditWindow& lower = AddWindow(7, 19, true);
    lower.cursorLine = testing::LineAt(upper, 3);
    SyncCursorRow(lower);
    if (lowerCurrent) ed().currentWindow = &lower;
    ToggleHelp(editor);
    EXPECT_EQ(upper.topRow, 8);
    EXPECT_EQ(upper.bottomRow, 10);
    EXPECT_EQ(lower.topRow, 11);
    EXPECT_EQ(lower.firstTextRow, 12);
    EXPECT_EQ(lower.bottomRow, 25);
    // The lower window lost its first rows: its cursor row is within them.
    EXPECT_LE(lower.cursorRow, lower.TextRows());
    ToggleHelp(editor);
    // The upper window keeps the size it was given.
    EXPECT_EQ(upper.topRow, 2);
    EXPECT_EQ(upper.bottomRow, 10);
    EXPECT_EQ(lower.topRow, 11);
    // Back to one window for the next round.
    ed().currentWindow = &upper;
    upper.next = upper.prev = &upper;
    ReturnWindowRecord(ed(), lower);
    upper.bottomRow = 25;
  }
}

class SaveQuestion : public FilesTest {
 protected:
  SaveQuestion() {
    SetText({"FILES=40", ""});
    W().fileName = "C:\\CONFIG.SYS";
    W().modified = true;
    vpc.WriteFile("CONFIG.SYS", "FILES=20\r\n");
  }
  // The text has no file: Y, then the name typed at the Save as prompt.
  bool AnsweredYesAndSavedAs(std::string_view name) {
    W().fileName = kNoName;
    Press("y");
    Type(name);
    Press("Enter");
    return AskSaveModified(editor);
  }
};

TEST_F(SaveQuestion, TheAnswerDecidesWhetherTheWindowMayClose) {
  struct Case {
    const char* keys;
    bool mayClose;
    const char* onDisk;
  };
  const Case cases[] = {
      {"y", true, "FILES=40\r\n\x1a"},
      {"N", true, "FILES=20\r\n"},
      {"Esc", false, "FILES=20\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    vpc.WriteFile("CONFIG.SYS", "FILES=20\r\n");
    W().modified = true;
    editor.keyboard.abortFlag = false;
    Press(c.keys);
    EXPECT_EQ(AskSaveModified(editor), c.mayClose);
    // A save shows " Working" over the question.
    EXPECT_EQ(Row(1, 1, 43), std::string(c.keys) == "y" ? " Working" + std::string(35, ' ')
                                                         : " CONFIG.SYS File modified.  Save it? (Y/N) ");
    EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), c.onDisk);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(SaveQuestion, IsNotAskedWhenNothingIsLost) {
  EditWindow& other = AddWindow(14, 12, true);
  // Another window shows the text: it takes over the changes.
  EXPECT_TRUE(AskSaveModified(editor));
  EXPECT_TRUE(other.modified);
  W().modified = false;
  ed().currentWindow = &other;
  other.modified = false;
  EXPECT_TRUE(AskSaveModified(editor));
  EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), "FILES=20\r\n");
}

TEST_F(SaveQuestion, YesWithAFullDiskKeepsTheWindowAndItsChanges) {
  vpc.faults().FailNth(pc::DosCall::kWrite, 1, {pc::DosFault::Kind::kShortWrite, 0, 0, 3});
  Press("y");
  EXPECT_FALSE(AskSaveModified(editor));
  EXPECT_EQ(messages, std::vector<int>{kMessageDiskFull});
  EXPECT_TRUE(W().modified);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"FILES=40", ""}));
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), "FILES=20\r\n");
  EXPECT_FALSE(vpc.FileExists("CONFIG.BAK"));
}

TEST_F(SaveQuestion, YesOnATextWithoutAFileAsksForAName) {
  EXPECT_TRUE(AnsweredYesAndSavedAs("kept.txt"));
  EXPECT_EQ(vpc.ReadFile("KEPT.TXT"), "FILES=40\r\n\x1a");
  EXPECT_FALSE(vpc.FileExists("NONAME"));
  EXPECT_EQ(W().fileName, "C:\\KEPT.TXT");
  // Esc at the name: the window stays.
  W().fileName = kNoName;
  W().modified = true;
  Press("y Esc");
  EXPECT_FALSE(AskSaveModified(editor));
  EXPECT_TRUE(W().modified);
}

TEST_F(SaveQuestion, YesThatOnlySendsTheTextToADeviceKeepsTheWindow) {
  // Save as to the printer: the text is printed but is in no file, so
  // closing the window would lose it.
  EXPECT_FALSE(AnsweredYesAndSavedAs("prn"));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(W().modified);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"FILES=40", ""}));
}

}  // namespace
}  // namespace editor
