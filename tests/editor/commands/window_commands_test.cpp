// The window and file commands as the user runs them: a second window and
// its refusals, the same file in both windows, resizing, moving between
// windows, saving a NONAME window, closing a shared text and reading files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace editor {
namespace {

using testing::SessionTest;
using testing::TextOf;

class WindowCommandsTest : public SessionTest {
 protected:
  // The first window shows C:\A.TXT (not on disk).
  EditWindow& StartOnFile(const std::vector<std::string>& lines) {
    EditWindow& w = Start(lines);
    w.fileName = "C:\\A.TXT";
    return w;
  }
  // Shift-F3 with the answer typed at its prompt.
  void AddWindowOn(std::string_view name) {
    Press("Shift-F3");
    Press("Ctrl-X");  // clear the remembered default
    Type(name);
    Press("Enter");
  }
  // A.TXT in the upper window, B.TXT loaded into the lower, current one.
  std::pair<EditWindow&, EditWindow&> OpenTwo() {
    vpc.WriteFile("B.TXT", "b\r\n");
    EditWindow& upper = StartOnFile({"a"});
    AddWindowOn("b.txt");
    HandleAll();
    EXPECT_EQ(ed().fileWindowCount, 2);
    return {upper, W()};
  }
  std::pair<int, int> Rows(const EditWindow& w) { return {w.topRow, w.bottomRow}; }
  int Windows() {
    int n = 0;
    ForEachWindowFrom(ed().firstWindow, [&n](EditWindow&) { ++n; });
    return n;
  }
  bool ShowsMessage(std::string_view text) { return Row(1).find(text) != std::string::npos; }
  // Esc for a message: it must come after the message emptied the typeahead.
  void EscLater() { vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 60000, "Esc"); }
};

TEST_F(WindowCommandsTest, AddWindowSplitsAndLoadsASecondFile) {
  vpc.WriteFile("B.TXT", "bee\r\nbuzz");
  EditWindow& first = StartOnFile({"aaa"});
  AddWindowOn("b.txt");
  HandleAll();
  ASSERT_EQ(Windows(), 2);
  EXPECT_EQ(ed().fileWindowCount, 2);
  EXPECT_EQ(W().fileName, "C:\\B.TXT");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"bee", "buzz", ""}));
  EXPECT_EQ(Rows(first), (std::pair{2, 13}));
  EXPECT_EQ(Rows(W()), (std::pair{14, 25}));
  // A third file is refused.
  Press("Shift-F3");
  EscLater();
  HandleAll();
  EXPECT_TRUE(ShowsMessage("Cannot create another window now")) << Row(1);
  EXPECT_EQ(Windows(), 2);
}

TEST_F(WindowCommandsTest, EscAtThePathPromptUndoesTheSplit) {
  EditWindow& first = StartOnFile({"aaa"});
  Press("Shift-F3 Esc");
  HandleAll();
  EXPECT_EQ(Windows(), 1);
  EXPECT_EQ(&W(), &first);
  EXPECT_EQ(Rows(first), (std::pair{2, 25}));
  EXPECT_EQ(ed().fileWindowCount, 1);
}

// A load that fails with a message leaves no half-made window either: the
// new window and its text are gone, the divided window has its rows back.
TEST_F(WindowCommandsTest, AFailedLoadUndoesTheSplit) {
  struct Case {
    const char* name;
    const char* typed;
    bool readFails;
    const char* message;
  };
  const Case cases[] = {
      {"a device", "CON", false, "Cannot read from a device"},
      {"a file whose read fails", "b.txt", true, "File access denied"},
      {"a new file in a missing folder", "\\nodir\\new.txt", false, "File access denied"},
  };
  for (const Case& c : cases) {
    vpc.WriteFile("B.TXT", "bee\r\n");
    if (c.readFails) vpc.faults().FailOnName(pc::DosCall::kRead, "B.TXT", pc::DosFault{});
    EditWindow& first = StartOnFile({"aaa"});
    const std::size_t bytes = ed().budget.BytesInUse();
    AddWindowOn(c.typed);
    EscLater();
    HandleAll();
    EXPECT_TRUE(ShowsMessage(c.message)) << c.name << ": " << Row(1);
    EXPECT_EQ(Windows(), 1) << c.name;
    EXPECT_EQ(&W(), &first) << c.name;
    EXPECT_EQ(Rows(first), (std::pair{2, 25})) << c.name;
    EXPECT_EQ(ed().fileWindowCount, 1) << c.name;
    EXPECT_EQ(ed().budget.BytesInUse(), bytes) << c.name;
    EXPECT_EQ(Lines(), std::vector<std::string>{"aaa"}) << c.name;
    vpc.faults().ClearFaults();
    Finish();
  }
}

// Closing either of two windows gives its rows to the other, which becomes
// current (and first), and frees the closed window's text.
TEST_F(WindowCommandsTest, ClosingEitherWindowGivesItsRowsToTheOther) {
  for (const bool closeUpper : {true, false}) {
    auto [upper, lower] = OpenTwo();
    EditWindow& stays = closeUpper ? lower : upper;
    const std::vector<std::string> kept = TextOf(FirstLineOf(stays));
    if (closeUpper) Press("F6");
    Press("Alt-Q");
    HandleAll();
    EXPECT_EQ(Windows(), 1) << closeUpper;
    EXPECT_EQ(&W(), &stays) << closeUpper;
    EXPECT_EQ(ed().firstWindow, &stays) << closeUpper;
    EXPECT_EQ(Rows(stays), (std::pair{2, 25})) << closeUpper;
    EXPECT_EQ(stays.firstTextRow, 3) << closeUpper;
    EXPECT_EQ(ed().fileWindowCount, 1) << closeUpper;
    EXPECT_EQ(Lines(), kept) << closeUpper;
    Finish();
    EXPECT_EQ(ed().budget.BytesInUse(), 0u) << closeUpper;
  }
}

TEST_F(WindowCommandsTest, TheSameFileInBothWindowsSharesOneText) {
  EditWindow& first = StartOnFile({"shared"});
  AddWindowOn("a.txt");
  HandleAll();
  ASSERT_EQ(Windows(), 2);
  EditWindow& second = W();
  EXPECT_EQ(second.textId, first.textId);
  EXPECT_EQ(second.topLine, first.topLine);
  Type("X");  // typed in the lower window
  HandleAll();
  EXPECT_EQ(TextOf(first.topLine), std::vector<std::string>{"Xshared"});
}

TEST_F(WindowCommandsTest, SizeWindowWithOneWindowIsRefused) {
  StartOnFile({"aaa"});
  Press("Ctrl-O Ctrl-S");
  EscLater();
  HandleAll();
  EXPECT_TRUE(ShowsMessage("You only have one window open!")) << Row(1);
  EXPECT_EQ(Rows(W()), (std::pair{2, 25}));
}

TEST_F(WindowCommandsTest, SizeWindowMovesTheBorderOfTheCurrentWindow) {
  auto [upper, lower] = OpenTwo();
  // In the lower window Up moves its top border: the lower window grows.
  Press("Ctrl-O S Up Up Enter");
  HandleAll();
  EXPECT_EQ(Rows(upper), (std::pair{2, 11}));
  EXPECT_EQ(Rows(lower), (std::pair{12, 25}));
  EXPECT_EQ(lower.firstTextRow, 13);
  // In the upper window Up moves its bottom border: the upper window shrinks,
  // but keeps two text rows; other keys are ignored.
  Press("F6 Ctrl-O Ctrl-S");
  for (int i = 0; i < 12; ++i) Press("Up");
  Press("x Esc");
  HandleAll();
  EXPECT_EQ(&W(), &upper);
  EXPECT_EQ(Rows(upper), (std::pair{2, 4}));
  EXPECT_EQ(Rows(lower), (std::pair{5, 25}));
}

// Each window's top row is marked as a status row for the host, wherever
// the layout puts it: one window, two, a moved border, the brief help.
TEST_F(WindowCommandsTest, TheWindowsStatusRowsAreMarkedWhereTheLayoutPutsThem) {
  auto topRows = [this] {
    pc::RowSet rows;
    ForEachWindowFrom(ed().firstWindow, [&rows](EditWindow& w) { rows.set(static_cast<std::size_t>(w.topRow - 1)); });
    return rows;
  };
  StartOnFile({"a"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(vpc.video.StatusRows(), pc::RowSet(1u << 1)) << "row 2";
  vpc.WriteFile("B.TXT", "b\r\n");
  AddWindowOn("b.txt");
  EXPECT_FALSE(Run());
  ASSERT_EQ(Windows(), 2);
  EXPECT_EQ(vpc.video.StatusRows(), topRows());
  EXPECT_EQ(vpc.video.StatusRows().count(), 2u);
  for (const char* keys : {"Ctrl-O S Up Up Enter", "F1", "F1", "Alt-Q"}) {
    Press(keys);
    EXPECT_FALSE(Run());
    EXPECT_EQ(vpc.video.StatusRows(), topRows()) << keys;
  }
  EXPECT_EQ(vpc.video.StatusRows(), pc::RowSet(1u << 1)) << "one window again";
}

TEST_F(WindowCommandsTest, NextAndPreviousWindow) {
  auto [upper, lower] = OpenTwo();
  Press("F6");
  HandleAll();
  EXPECT_EQ(&W(), &upper);
  Press("Shift-F6");
  HandleAll();
  EXPECT_EQ(&W(), &lower);
  Press("Ctrl-O Ctrl-N");
  HandleAll();
  EXPECT_EQ(&W(), &upper);
}

TEST_F(WindowCommandsTest, SaveAndExitOnNonameAsksForANameAndEscKeepsTheWindow) {
  Start({"text"});
  Press("F2 Esc");
  EXPECT_FALSE(Run());
  EXPECT_FALSE(session.commands.quitEditor);
  EXPECT_EQ(W().fileName, "NONAME");
}

TEST_F(WindowCommandsTest, SaveAndExitOnNonameWritesOnceUnderTheNewName) {
  Start({"text"});
  Press("F2");
  Type("new.txt");
  Press("Enter");
  EXPECT_TRUE(Run());
  EXPECT_EQ(vpc.ReadFile("NEW.TXT"), "text\x1a");
  // A second write would have made the first one the backup.
  EXPECT_FALSE(vpc.FileExists("NEW.BAK"));
}

TEST_F(WindowCommandsTest, AbandonWhoseSaveFailsKeepsTheWindowAndItsText) {
  vpc.WriteFile("A.TXT", "a\r\n");
  StartOnFile({"a"});
  vpc.faults().FailOnName(pc::DosCall::kCreate, "C:\\A.TXT.~BF1", pc::DosFault{});
  Press("x Alt-Q y");
  EscLater();
  EXPECT_FALSE(Run());
  EXPECT_FALSE(session.commands.quitEditor);
  EXPECT_EQ(ed().fileWindowCount, 1);
  EXPECT_TRUE(W().modified);
  EXPECT_EQ(Lines(), std::vector<std::string>{"xa"});
  EXPECT_EQ(vpc.ReadFile("A.TXT"), "a\r\n");
}

TEST_F(WindowCommandsTest, AbandonOfAModifiedSharedTextClosesWithoutAsking) {
  EditWindow& first = StartOnFile({"shared"});
  AddWindowOn("a.txt");
  Type("X");
  Press("Alt-Q");
  HandleAll();
  EXPECT_EQ(Windows(), 1);
  EXPECT_EQ(&W(), &first);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Xshared"});
  EXPECT_FALSE(ShowsMessage("Save it?")) << Row(1);
}

TEST_F(WindowCommandsTest, ReadFileInsertsTheFileAsTheBlock) {
  vpc.WriteFile("PART.TXT", "one\r\ntwo\r\n");
  StartOnFile({"first", "last"});
  Place(2, 1);
  Press("Alt-R");
  Type("part.txt");
  Press("Enter");
  HandleAll();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "one", "two", "last"}));
  EXPECT_TRUE(W().modified);
}

TEST_F(WindowCommandsTest, ReadFileOfADeviceReadsNothing) {
  StartOnFile({"first"});
  Press("Alt-R");
  Type("CON");
  Press("Enter");
  EscLater();
  HandleAll();
  EXPECT_TRUE(ShowsMessage("Cannot read")) << Row(1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"first"});
  EXPECT_FALSE(W().modified);
}

// "/" in a typed name separates folders as "\" does.
TEST_F(WindowCommandsTest, SlashesInTypedNamesNameFolders) {
  std::filesystem::create_directories(vpc.Root() / "SAMPLES" / "FREEDOS");
  StartOnFile({"rem", "files=20"});
  Press("Ctrl-K N");
  Type("SAMPLES/FREEDOS/FD2.SYS");
  Press("Enter");
  HandleAll();
  EXPECT_EQ(W().fileName, "C:\\SAMPLES\\FREEDOS\\FD2.SYS");
  EXPECT_EQ(vpc.ReadFile("SAMPLES/FREEDOS/FD2.SYS"), "rem\r\nfiles=20\x1a");

  Place(1, 1);
  Press("Ctrl-K B Down Ctrl-K K Alt-W");  // the block is the whole first line
  Type("samples/x.txt");
  Press("Enter");
  HandleAll();
  EXPECT_EQ(vpc.ReadFile("SAMPLES/X.TXT").substr(0, 5), "rem\r\n");
  EXPECT_FALSE(vpc.FileExists("SAMPLES/.TXT"));
  EXPECT_FALSE(vpc.FileExists("SAMPLES/.SYS"));
}

// A link out of drive C: given at a prompt leads nowhere, as for --edit.
TEST_F(WindowCommandsTest, ReadFileThroughALinkOutOfTheDriveReadsNothing) {
  const std::filesystem::path outside = vpc.Root().string() + "-outside";
  std::filesystem::create_directories(outside);
  vpc.WriteFile("INSIDE.TXT", "x");
  std::filesystem::copy_file(vpc.Root() / "INSIDE.TXT", outside / "S.TXT");
  std::filesystem::create_directory_symlink(outside, vpc.Root() / "OUT");
  StartOnFile({"first"});
  for (const char* name : {"OUT\\S.TXT", "out/s.txt"}) {
    Press("Alt-R Ctrl-X");
    Type(name);
    Press("Enter");
    EscLater();
    HandleAll();
    EXPECT_TRUE(ShowsMessage("Path not found")) << name << ": " << Row(1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"first"}) << name;
    EXPECT_FALSE(W().modified);
  }
  std::filesystem::remove_all(outside);
}

TEST_F(WindowCommandsTest, SaveContinueWritesAndKeepsTheCursor) {
  StartOnFile({"one", "two"});
  Place(2, 3);
  W().modified = true;
  Press("Ctrl-K Ctrl-S");
  HandleAll();
  EXPECT_EQ(vpc.ReadFile("A.TXT"), "one\r\ntwo\x1a");
  EXPECT_FALSE(W().modified);
  EXPECT_EQ(CursorLineNumber(), 2);
  EXPECT_EQ(W().cursorColumn, 3);
}

TEST_F(WindowCommandsTest, SaveContinueOnNonameSavesUnderTheAnsweredNameAndStays) {
  Start({"one", "two"});
  Place(2, 3);
  W().modified = true;
  Press("Ctrl-K S");
  Type("new.txt");
  Press("Enter");
  HandleAll();
  EXPECT_EQ(vpc.ReadFile("NEW.TXT"), "one\r\ntwo\x1a");
  EXPECT_EQ(W().fileName, "C:\\NEW.TXT");
  EXPECT_FALSE(W().modified);
  EXPECT_FALSE(session.commands.quitEditor);
  EXPECT_EQ(CursorLineNumber(), 2);
  EXPECT_EQ(W().cursorColumn, 3);
}

}  // namespace
}  // namespace editor
