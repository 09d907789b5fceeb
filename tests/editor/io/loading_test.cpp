// Opening files in windows: existing files, new files with the AUTOEXEC
// start lines, texts already open, and the loads that must fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "editor/io/editor.h"
#include "editor/io/line_reader.h"
#include "editor/io/text_loading.h"
#include "editor/io/text_saving.h"
#include "editor/io/typeahead.h"
#include "editor/store/message_numbers.h"
#include "files_fixture.h"

namespace editor {
namespace {

using testing::FilesTest;

SwitcherValues StartedWithS5() {
  SwitcherValues values;
  values.programDir = "\\BOOTFLIP\\";
  values.commandText = "/S5 ";
  return values;
}

class Loading : public FilesTest {
 protected:
  Loading() : FilesTest(StartedWithS5()) {}
  // The current window, emptied, shows the name; true when that worked.
  // markedModified: the emptied window still carries its old text's mark.
  bool Load(std::string_view name, bool markedModified = false) {
    ed().errorFlag = false;
    editor.keyboard.abortFlag = false;
    SetText({""});
    W().fileName = kNoName;
    W().modified = markedModified;
    LoadFile(editor, name);
    return !ed().errorFlag;
  }
};

// DOS runs no line of them: the launcher starts the program before the
// emulator boots, so the invocation is only named, in a remark.
TEST(AutoexecStartLines, NameTheInvocationInRemarks) {
  struct Case {
    std::string programDir, commandText, line;
  };
  const Case cases[] = {
      {"\\BOOTFLIP\\", "/S5 ", "REM   \\BOOTFLIP\\BootFlip /S5 "},
      {"\\", "/M /CGAM ", "REM   BootFlip /M /CGAM "},
      {"\\UTIL\\BOOT\\", "", "REM   \\UTIL\\BOOT\\BootFlip "},
      // The invocation is cut at 40 characters, the remark's start aside.
      {"\\A_LONG_DIRECTORY\\BELOW\\IT\\", "/S10 /CSTD /M ", "REM   \\A_LONG_DIRECTORY\\BELOW\\IT\\BootFlip /S10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programDir + c.commandText);
    SwitcherValues values;
    values.programDir = c.programDir;
    values.commandText = c.commandText;
    const auto lines = AutoexecStartLines(values);
    EXPECT_EQ(lines[0], "REM");
    EXPECT_EQ(lines[1], "REM   Invoke BootFlip");
    EXPECT_EQ(lines[2], c.line);
    EXPECT_EQ(lines[3], "REM");
    for (const std::string& line : lines) EXPECT_TRUE(line == "REM" || line.starts_with("REM ")) << line;
  }
}

TEST_F(Loading, AnExistingFileIsReadAsItsText) {
  vpc.WriteFile("CONFIG.SYS", "FILES=40\r\nBUFFERS=30\r\n");
  ASSERT_TRUE(Load("\\CONFIG.SYS"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"FILES=40", "BUFFERS=30", ""}));
  EXPECT_EQ(W().fileName, "\\CONFIG.SYS");
  EXPECT_FALSE(W().modified);
  EXPECT_EQ(W().lineEnd, LineEnd::kCrLf);
  EXPECT_TRUE(messages.empty());
}

// The file is opened once and each block read once, unless a whole first
// block holds no CR LF: then the rest of the file decides the line end
// before the reading starts again. Every handle is closed.
TEST_F(Loading, AFileIsOpenedAndReadOnceWhereItsFirstBlockGivesTheLineEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    LineEnd lineEnd;
    int opens;
    bool linesAsWritten = true;
  };
  std::string longLf, lfThenCrLf, longCrLf;
  for (int i = 0; i < 600; ++i) longLf += "REM line " + std::to_string(i) + "\n";
  lfThenCrLf = longLf + "LAST\r\n";
  for (int i = 0; i < 600; ++i) longCrLf += "REM line " + std::to_string(i) + "\r\n";
  const Case cases[] = {
      {"a short CR LF file", "FILES=40\r\nBUFFERS=30\r\n", LineEnd::kCrLf, 1},
      {"a CR LF file of several blocks", longCrLf, LineEnd::kCrLf, 1},
      {"a short LF file", "A\nB\n", LineEnd::kLf, 1},
      {"an LF file of several blocks", longLf, LineEnd::kLf, 3},
      // A CR LF file whose LFs are characters of its lines.
      {"LF lines, a CR LF after the first block", lfThenCrLf, LineEnd::kCrLf, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vpc.WriteFile("IN.TXT", c.bytes);
    const int opens = vpc.faults().CallCount(pc::DosCall::kOpen);
    const int closes = vpc.faults().CallCount(pc::DosCall::kClose);
    const int reads = vpc.faults().CallCount(pc::DosCall::kRead);
    ASSERT_TRUE(Load("C:\\IN.TXT"));
    EXPECT_EQ(W().lineEnd, c.lineEnd);
    if (c.linesAsWritten) {
      std::string text;
      for (const std::string& line : Lines()) text += line + (c.lineEnd == LineEnd::kLf ? "\n" : "\r\n");
      EXPECT_EQ(text, c.bytes + (c.lineEnd == LineEnd::kLf ? "\n" : "\r\n"));  // and the empty last line
    }
    // One open more: the look for a rescue file of it, which is not there.
    EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kOpen) - opens, c.opens + 1);
    EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kClose) - closes, c.opens);
    if (c.opens == 1) {
      // Each block once, and the read that finds the end.
      const int blocks = static_cast<int>(c.bytes.size() + kFileBufferSize - 1) / kFileBufferSize;
      EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kRead) - reads, blocks + 1);
    }
  }
}

// A save of the file that was cut off left scratch files beside it and its
// backup: they go when the file is opened; other files' stay.
TEST_F(Loading, OpeningAFileRemovesTheLeftoversOfItsCutOffSave) {
  vpc.WriteFile("CONFIG.SYS", "FILES=40\r\n");
  const std::map<std::string, std::string> others = {
      {"CONFIG.SYS", "FILES=40\r\n"}, {"AUTOEXEC.BAT.~BF1", "another file's"}, {"BOOTFLIP.TMP", "the user's own"}};
  for (const auto& [file, content] : others) vpc.WriteFile(file, content);
  for (const char* leftover : {"CONFIG.SYS.~BF1", "CONFIG.SYS.~BF3", "CONFIG.BAK.~BF1"}) vpc.WriteFile(leftover, "half");
  ASSERT_TRUE(Load("\\CONFIG.SYS"));
  EXPECT_EQ(Drive(), others);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Loading, ANewAutoexecFileStartsWithTheLinesThatCallTheProgram) {
  const std::int64_t before = vpc.clock.Milliseconds();
  ASSERT_TRUE(Load("C:\\AUTOEXEC.ABC"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"REM", "REM   Invoke BootFlip", "REM   \\BOOTFLIP\\BootFlip /S5", "REM", ""}));
  EXPECT_FALSE(W().modified);
  EXPECT_EQ(W().cursorLine, W().topLine);
  // " New File" stays on the screen for 1.5 seconds; no file is left behind.
  EXPECT_EQ(Row(1, 1, 10), " New File ");
  EXPECT_GE(vpc.clock.Milliseconds() - before, 1500);
  EXPECT_TRUE(Drive().empty());
  // Each start line is as long as its text.
  EXPECT_EQ(W().topLine->next->capacity(), 21);
}

TEST_F(Loading, ANewFileThatIsNotAnAutoexecFileStartsEmpty) {
  for (const char* name : {"C:\\AUTOEXEC", "C:\\CONFIG.SYS", ""}) {
    SCOPED_TRACE(name);
    const std::int64_t before = vpc.clock.Milliseconds();
    ASSERT_TRUE(Load(name, true));
    // AUTOEXEC without an extension is still an AUTOEXEC file.
    EXPECT_EQ(Lines().size(), std::string(name) == "C:\\AUTOEXEC" ? 5u : 1u);
    EXPECT_EQ(W().fileName, *name != '\0' ? name : kNoName);
    // Leaving a new text unchanged must write nothing.
    EXPECT_FALSE(W().modified);
    EXPECT_EQ(Row(1, 1, 10), " New File ");
    EXPECT_GE(vpc.clock.Milliseconds() - before, 1500);
  }
}

TEST_F(Loading, AnExistingEmptyAutoexecFileGetsNoStartLines) {
  vpc.WriteFile("AUTOEXEC.BAT", "");
  ASSERT_TRUE(Load("C:\\AUTOEXEC.BAT"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", ""}));
}

TEST_F(Loading, AKeyEndsTheNewFileNoticeAtOnce) {
  Press("x");
  const std::int64_t before = vpc.clock.Milliseconds();
  ASSERT_TRUE(Load("C:\\NEW.TXT"));
  EXPECT_LT(vpc.clock.Milliseconds() - before, 100);
  EXPECT_TRUE(TypeaheadHoldsKey(editor));
}

// Long lines cut in two are announced; a file whose first blocks hold a
// NUL byte is not text, and is said to change when saved. A plain text
// opens without a notice.
TEST_F(Loading, LongLinesAndFilesThatAreNotTextAreAnnounced) {
  std::string shortLines;
  while (shortLines.size() < kTextProbeBlocks * kFileBufferSize) shortLines += "short line\r\n";
  const struct {
    const char* what;
    std::string bytes;
    const char* notice;  // nil: none
  } cases[] = {
      {"a long line", std::string(300, 'x') + "\r\nshort\r\n", " Lines longer than 131 characters were split "},
      {"a NUL byte", std::string("MZ\0\x01\r\n", 6), " Not a text file: saving it will change it "},
      {"a NUL byte after the first blocks", shortLines + std::string("\0\r\n", 3), nullptr},
  };
  for (const auto& c : cases) {
    vpc.WriteFile("LONG.TXT", c.bytes);
    const std::int64_t before = vpc.clock.Milliseconds();
    ASSERT_TRUE(Load("C:\\LONG.TXT")) << c.what;
    if (c.notice == nullptr) {
      EXPECT_LT(vpc.clock.Milliseconds() - before, 1500) << c.what;
      continue;
    }
    EXPECT_EQ(Row(1, 1, static_cast<int>(std::strlen(c.notice))), c.notice) << c.what;
    EXPECT_GE(vpc.clock.Milliseconds() - before, 1500) << c.what;
  }
}

TEST_F(Loading, AnLfFileKeepsItsLineEnd) {
  vpc.WriteFile("FDCONFIG.SYS", "A\nB\n");
  ASSERT_TRUE(Load("C:\\FDCONFIG.SYS"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", ""}));
  EXPECT_EQ(W().lineEnd, LineEnd::kLf);
  // The same window emptied for a new file: a DOS file again.
  ASSERT_TRUE(Load("C:\\NEW.SYS"));
  EXPECT_EQ(W().lineEnd, LineEnd::kCrLf);
}

TEST_F(Loading, LoadsThatFail) {
  struct Case {
    const char* what;
    const char* name;
    std::vector<int> messages;
    int closes = 0;
  };
  std::filesystem::create_directory(vpc.Root() / "DOS");
  vpc.WriteFile("DOOR.SYS", "FILES=40\r\n");
  vpc.faults().FailOnName(pc::DosCall::kOpen, "\\DOOR.SYS",
                          {pc::DosFault::Kind::kCritical, pc::kDosAccessDenied, pc::kCriticalNotReady, 0});
  // 65 characters: cut to 64 they would name another file, ABC.TXT.
  std::string folders;
  for (int i = 0; i < 6; ++i) folders += "/D1234567";
  std::filesystem::create_directories(vpc.Root() / folders.substr(1));
  vpc.WriteFile(folders.substr(1) + "/ABC.TXT", "FILES=40\r\n");
  std::string tooLong = "C:" + folders + "/ABC.TXT1";
  std::replace(tooLong.begin(), tooLong.end(), '/', '\\');
  ASSERT_EQ(tooLong.size(), kMaxFileName + 1);
  const auto drive = Drive();
  const Case cases[] = {
      {"a name longer than 64 characters", tooLong.c_str(), {kMessageInvalidPath}},
      {"a device", "PRN", {kMessageCannotReadDevice}, 1},
      {"a device in a folder", "C:\\DOS\\LPT1.TXT", {kMessageCannotReadDevice}, 1},
      // Must not be taken for a new, empty file.
      {"a folder, which cannot be read", "C:\\DOS", {kMessageAccessDenied}},
      {"a critical error", "C:\\DOOR.SYS", {kMessageCriticalError}},
      {"a new name that cannot be created", "C:\\NO\\SUCH\\DIR.TXT", {kMessageAccessDenied}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    const int closes = vpc.faults().CallCount(pc::DosCall::kClose);
    EXPECT_FALSE(Load(c.name));
    EXPECT_EQ(messages, c.messages);
    // A device is opened to be asked, and closed.
    EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kClose) - closes, c.closes);
    EXPECT_EQ(Lines(), std::vector<std::string>{""});
    EXPECT_EQ(Drive(), drive);
  }
  // A cancelled prompt before the load: it fails without a message.
  messages.clear();
  editor.keyboard.abortFlag = true;
  LoadFile(editor, "C:\\X.TXT");
  EXPECT_TRUE(ed().errorFlag);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Loading, AWholeLoadThatIsAbortedFails) {
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += "REM line " + std::to_string(i) + "\r\n";
  vpc.WriteFile("BIG.BAT", bytes);
  editor.keyboard.abortable = true;  // as after the Add window prompt
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 30, "Ctrl-U Esc");
  EXPECT_FALSE(Load("C:\\BIG.BAT"));
  EXPECT_TRUE(editor.keyboard.abortFlag);
  EXPECT_EQ(Row(1, 1, 18), "  Command aborted ");
}

TEST_F(Loading, AFileAlreadyOpenInTheOtherWindowIsShared) {
  vpc.WriteFile("CONFIG.SYS", "FILES=40\r\nBUFFERS=30\r\n");
  ASSERT_TRUE(Load("\\CONFIG.SYS"));
  ed().fileWindowCount = 1;
  EditWindow& first = W();
  first.topLine = first.topLine->next;  // the first window scrolled by a line
  first.modified = true;
  EditWindow& second = AddWindow(14, 12, false);
  ed().currentWindow = &second;
  const int calls = vpc.faults().TotalCalls();
  // Another spelling of the same file.
  LoadFile(editor, "c:\\config.sys");
  EXPECT_FALSE(ed().errorFlag);
  EXPECT_EQ(vpc.faults().TotalCalls(), calls);
  EXPECT_EQ(second.textId, first.textId);
  EXPECT_EQ(second.topLine, first.topLine);
  EXPECT_EQ(second.cursorLine, first.topLine);
  EXPECT_EQ(second.fileName, "\\CONFIG.SYS");
  EXPECT_TRUE(second.modified);
  EXPECT_EQ(second.cursorColumn, 1);
  EXPECT_EQ(second.cursorLineNumber, 2);
  // One text: a change made through one window is the other's.
  EXPECT_EQ(FirstLineOf(second), FirstLineOf(first));
}

// The bytes after a file's first Ctrl-Z are not text, but they are the
// user's: a save writes them back after the Ctrl-Z, so that a file saved
// unchanged is the file it was.
TEST_F(Loading, BytesAfterTheFirstCtrlZSurviveASave) {
  std::string program = "MZ header\r\n";
  program += '\x1a';
  for (int i = 0; i < 5000; ++i) program += static_cast<char>(i * 7 % 256);  // NULs, Ctrl-Zs, CR LFs
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a DOS text", std::string("A\r\n\x1a") + "B after ctrl-z"},
      {"an LF text", std::string("A\nB\n\x1a") + "tail\n"},
      {"a program", program},
  };
  for (const auto& c : cases) {
    vpc.WriteFile("F.DAT", c.bytes);
    ASSERT_TRUE(Load("C:\\F.DAT")) << c.what;
    WriteText(editor, "C:\\F.DAT", false);
    EXPECT_TRUE(messages.empty()) << c.what;
    EXPECT_TRUE(vpc.ReadFile("F.DAT") == c.bytes) << c.what;
    // Read again, the same bytes again.
    ASSERT_TRUE(Load("C:\\F.DAT")) << c.what;
    WriteText(editor, "C:\\F.DAT", false);
    EXPECT_TRUE(vpc.ReadFile("F.DAT") == c.bytes) << c.what;
  }
}

TEST_F(Loading, AReadOnlyFileIsViewedAndOnlySavedUnderAnotherName) {
  vpc.WriteFile("LOCKED.SYS", "FILES=40\r\n");
  ReadOnly("LOCKED.SYS");
  ASSERT_TRUE(Load("C:\\LOCKED.SYS"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"FILES=40", ""}));
  EXPECT_TRUE(W().readOnly);
  EXPECT_EQ(Row(1, 1, 54), " Read-only file: Ctrl-K N saves it under another name ");
  PaintStatusLine(editor, W());
  EXPECT_EQ(Row(W().topRow, 1, 22), " LOCKED.SYS R/O  Line ");
  // Its own save is refused with message 5; Save as writes a new file,
  // which the text then has.
  messages.clear();
  WriteText(editor, W().fileName, false);
  EXPECT_EQ(messages, std::vector<int>{kMessageAccessDenied});
  EXPECT_EQ(vpc.ReadFile("LOCKED.SYS"), "FILES=40\r\n");
  ed().errorFlag = false;  // as the dispatcher does after each command
  Type("C:\\OPEN.SYS");
  Press("Enter");
  SaveTextAs(editor);
  EXPECT_EQ(vpc.ReadFile("OPEN.SYS"), "FILES=40\r\n\x1a");
  EXPECT_EQ(W().fileName, "C:\\OPEN.SYS");
  EXPECT_FALSE(W().readOnly);
}

}  // namespace
}  // namespace editor
