// The file work the commands call: saving a window's text, the Write block
// command, Save as and the file-name prompt with its remembered names.
#include <gtest/gtest.h>

#include "editor/io/text_loading.h"
#include "editor/io/text_saving.h"
#include "editor/store/block_markers.h"
#include "editor/store/message_numbers.h"
#include "files_fixture.h"

namespace editor {
namespace {

using testing::FilesTest;

// Each test starts on an empty drive with a modified text named C:\CONFIG.SYS. The text ends in an
// empty line, so a saved copy closes with a line end before its 0x1A byte.
class FileCommands : public FilesTest {
 protected:
  FileCommands() {
    SetText({"FILES=40", "BUFFERS=30", ""});
    W().fileName = "C:\\CONFIG.SYS";
    W().modified = true;
  }
};

// The modified flag belongs to the window, not to the text. Two windows on one text therefore both
// start as modified, and one save through the current window has to clear both flags.
TEST_F(FileCommands, ASavedTextIsNoLongerModifiedInAnyOfItsWindows) {
  vpc.WriteFile("CONFIG.SYS", "FILES=20\r\n");
  EditWindow& other = AddWindow(14, 12, true);
  other.modified = true;
  WriteText(editor, W().fileName, false);
  EXPECT_FALSE(ed().errorFlag);
  EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), "FILES=40\r\nBUFFERS=30\r\n\x1a");
  // The file that was on the drive before the save survives as the .BAK.
  EXPECT_EQ(vpc.ReadFile("CONFIG.BAK"), "FILES=20\r\n");
  EXPECT_FALSE(W().modified);
  EXPECT_FALSE(other.modified);
}

// The same save runs twice on a long text and differs only in the last argument. The abort keys
// come due 50 ms later on the virtual clock, while the text is still being written.
TEST_F(FileCommands, LeavingFromTheLastWindowSavesWithoutPollingTheKeyboard) {
  std::vector<std::string> lines(3000, "REM a line of the text");
  SetText(lines);
  W().modified = true;
  for (bool lastWindow : {true, false}) {
    SCOPED_TRACE(lastWindow ? "last window" : "polling");
    vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 50, "Ctrl-U Esc");
    WriteText(editor, W().fileName, lastWindow);
    // Without polling the abort key stays unread and the text is saved.
    EXPECT_EQ(vpc.keyboard.BytesLeft() > 0, lastWindow);
    EXPECT_EQ(W().modified, !lastWindow);
    EXPECT_EQ(editor.keyboard.abortFlag, !lastWindow);
    while (vpc.keyboard.BytesLeft() > 0) vpc.keyboard.ReadKey();
    // Unread keys and raised flags would carry over into the second pass, so the keyboard is
    // drained and both flags are lowered. The text is marked modified again because the first pass
    // saved it.
    editor.keyboard.abortFlag = ed().errorFlag = false;
    W().modified = true;
  }
}

// A failed save reports one message and raises the error flag. The device case does neither, yet
// the text stays modified because no file holds it.
TEST_F(FileCommands, SavesThatLeaveTheTextModified) {
  struct Case {
    const char* what;
    const char* name;
    std::vector<int> messages;
  };
  vpc.WriteFile("LOCKED.SYS", "FILES=20\r\n");
  ReadOnly("LOCKED.SYS");
  const Case cases[] = {
      {"a device takes the text, which is still not in a file", "PRN", {}},
      {"a read-only file", "C:\\LOCKED.SYS", {kMessageAccessDenied}},
      {"a folder that is not there", "C:\\NO\\CONFIG.SYS", {kMessagePathNotFound}},
  };
  // Taken once LOCKED.SYS is in place, so comparing after each case also catches a stray backup or
  // temporary file.
  const auto before = Drive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    ed().errorFlag = false;
    WriteText(editor, c.name, false);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(ed().errorFlag, !c.messages.empty());
    EXPECT_TRUE(W().modified);
    EXPECT_EQ(Drive(), before);
  }
}

TEST_F(FileCommands, WriteBlockNeedsABlock) {
  Press("Esc");
  WriteBlockCommand(editor);
  EXPECT_EQ(messages, std::vector<int>{kMessageNoBlock});
  EXPECT_TRUE(Drive().empty());
}

TEST_F(FileCommands, WriteBlockAsksBeforeOverwriting) {
  // The end column is exclusive: from column 3 of FILES=40 to column 5 of BUFFERS=30 the block is
  // LES=40, a line end and BUFF.
  ed().blockBegin = {W().topLine, 3};
  ed().blockEnd = {W().topLine->next, 5};
  ed().blockHidden = false;
  ASSERT_TRUE(BlockDefined(ed()));
  vpc.WriteFile("PART.TXT", "keep\r\n");
  // N: nothing is written.
  Type("part.txt");
  Press("Enter n");
  WriteBlockCommand(editor);
  EXPECT_EQ(vpc.ReadFile("PART.TXT"), "keep\r\n");
  // The name is remembered even though the overwrite was refused.
  EXPECT_EQ(editor.files.writeBlockName, "C:\\PART.TXT");
  // The remembered name is offered again; Y replaces the file.
  Press("Enter y");
  WriteBlockCommand(editor);
  EXPECT_EQ(vpc.ReadFile("PART.TXT"), "LES=40\r\nBUFF\x1a");
  EXPECT_TRUE(W().modified);  // untouched by a block write
  // A new file is written without a question.
  Type("new.txt");
  Press("Enter");
  WriteBlockCommand(editor);
  EXPECT_EQ(vpc.ReadFile("NEW.TXT"), "LES=40\r\nBUFF\x1a");
  EXPECT_TRUE(messages.empty());
  // Unlike saving a text, replacing a file with a block keeps no backup.
  EXPECT_FALSE(vpc.FileExists("PART.BAK"));
}

TEST_F(FileCommands, AnAbortedBlockWriteLeavesTheFileAndClosesWhatItOpened) {
  SetText(std::vector<std::string>(3000, "REM a line of the text"));
  ed().blockBegin = {W().topLine, 1};
  ed().blockEnd = {Line(2990), 3};
  ed().blockHidden = false;
  vpc.WriteFile("PART.TXT", "keep\r\n");
  const auto before = Drive();
  const pc::FaultInjectingDos& dos = vpc.faults();
  // Opening and creating both hand out a handle, so their sum must grow by as much as the count of
  // closes. Only the growth from here on is compared.
  const int opened = dos.CallCount(pc::DosCall::kOpen) + dos.CallCount(pc::DosCall::kCreate);
  const int closed = dos.CallCount(pc::DosCall::kClose);
  editor.keyboard.abortable = true;  // as the Write block prompts leave it
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 50, "Ctrl-U Esc");
  WriteBlockFile(editor, "C:\\PART.TXT");
  EXPECT_TRUE(editor.keyboard.abortFlag);
  EXPECT_TRUE(ed().errorFlag);
  EXPECT_TRUE(Drive() == before) << "the file changed or a temporary file is left";
  EXPECT_EQ(dos.CallCount(pc::DosCall::kOpen) + dos.CallCount(pc::DosCall::kCreate) - opened,
            dos.CallCount(pc::DosCall::kClose) - closed);
}

TEST_F(FileCommands, ABlockIsWrittenWithTheLineEndsOfItsOwnText) {
  // The block lies in an LF text shown by the other window.
  W().lineEnd = LineEnd::kLf;
  ed().blockBegin = {W().topLine, 1};
  ed().blockEnd = {W().topLine->next, 3};
  ed().blockHidden = false;
  EditWindow& other = AddWindow(14, 12, false);
  // W() follows the current window, so the line end and the block are set before this switch.
  // Afterwards the current text is not the one holding the block.
  ed().currentWindow = &other;
  WriteBlockFile(editor, "C:\\PART.TXT");
  EXPECT_EQ(vpc.ReadFile("PART.TXT"), "FILES=40\nBU");
}

TEST_F(FileCommands, SaveAsWritesAndRenamesEveryWindowOfTheText) {
  EditWindow& other = AddWindow(14, 12, true);
  // AddWindow gives the new window no file name, so it gets the shared text's name here before
  // both are renamed.
  other.fileName = W().fileName;
  Type("c:\\dos\\copy.sys");
  Press("Enter");
  // The typed name is only queued so far; the folder has to exist by the time SaveTextAs reads it
  // and writes.
  std::filesystem::create_directory(vpc.Root() / "DOS");
  SaveTextAs(editor);
  EXPECT_EQ(vpc.ReadFile("DOS/COPY.SYS"), "FILES=40\r\nBUFFERS=30\r\n\x1a");
  EXPECT_EQ(W().fileName, "C:\\DOS\\COPY.SYS");
  EXPECT_EQ(other.fileName, "C:\\DOS\\COPY.SYS");
  EXPECT_FALSE(W().modified);
}

TEST_F(FileCommands, SaveAsStopsWhenTheAnswerIsNo) {
  vpc.WriteFile("OTHER.SYS", "x\r\n");
  // The three ways to back out: leaving the name prompt, answering N to the overwrite question,
  // and leaving that question with Esc.
  for (const char* keys : {"Esc", "Enter n", "Enter Esc"}) {
    SCOPED_TRACE(keys);
    if (std::string(keys) != "Esc") Type("other.sys");
    Press(keys);
    SaveTextAs(editor);
    EXPECT_EQ(vpc.ReadFile("OTHER.SYS"), "x\r\n");
    EXPECT_EQ(W().fileName, "C:\\CONFIG.SYS");
    EXPECT_TRUE(W().modified);
  }
}

TEST_F(FileCommands, TheFileNamePromptRemembersAndNormalises) {
  std::string remembered = "C:\\OLD.TXT";
  Press("Enter");
  EXPECT_EQ(AskFileName(editor, " Read file: ", remembered), "C:\\OLD.TXT");
  // The leading blank is dropped, the name ends at the next blank, and the extension is cut to
  // three characters, so .batch becomes .BAT.
  Type(" autoexec.batch x");
  Press("Enter");
  EXPECT_EQ(AskFileName(editor, " Read file: ", remembered), "C:\\AUTOEXEC.BAT");
  EXPECT_EQ(remembered, "C:\\AUTOEXEC.BAT");
  // Esc: nothing, and the remembered name stays.
  Press("x Esc");
  EXPECT_EQ(AskFileName(editor, " Read file: ", remembered), "");
  EXPECT_TRUE(editor.keyboard.abortFlag);
  EXPECT_EQ(remembered, "C:\\AUTOEXEC.BAT");
  // A name that cannot be made absolute within 64 characters is refused,
  // never cut into another file's name.
  Type("\\A2345678\\B2345678\\C2345678\\D2345678\\E2345678\\F2345678\\NAME.TXT");
  Press("Enter");
  EXPECT_EQ(AskFileName(editor, " Read file: ", remembered), "");
  EXPECT_EQ(messages, std::vector<int>{kMessageInvalidPath});
  EXPECT_EQ(remembered, "C:\\AUTOEXEC.BAT");
}

TEST_F(FileCommands, ReadFileAsABlockMarksTheTextModified) {
  W().modified = false;
  vpc.WriteFile("PART.TXT", "A\nB\n");
  // At column 1 of the second line the file goes in whole between the two lines. Its last line end
  // closes B and adds no empty line.
  W().cursorLine = W().topLine->next;
  W().cursorColumn = 1;
  ReadTextFile(editor, "C:\\PART.TXT", true);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"FILES=40", "A", "B", "BUFFERS=30", ""}));
  EXPECT_TRUE(W().modified);
  EXPECT_TRUE(BlockDefined(ed()));
  // The text keeps its own line end, whatever the file read into it had.
  EXPECT_EQ(W().lineEnd, LineEnd::kCrLf);
}

}  // namespace
}  // namespace editor
