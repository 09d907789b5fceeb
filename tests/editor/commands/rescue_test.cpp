// The rescue of unsaved work when the program is asked to end: each text
// that was modified goes to a new file beside its own (never over a file,
// never touching the file or its backup), the names are reported, and the
// next open of the file says that a rescue file is there. The request comes
// at a safe point, also in the middle of a long replace.
#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <stdexcept>
#include <string>

#include "editor/commands/edit_file.h"
#include "editor/io/rescue.h"
#include "session_fixture.h"

namespace editor {
namespace {

TEST(RescueName, KeepsTheFolderAndTheExtensionAndCutsTheBaseName) {
  const struct {
    const char* file;
    int n;
    bool inCurrentFolder;
    const char* rescue;
  } cases[] = {
      {"C:\\DOCS\\NOTES.TXT", 1, false, "C:\\DOCS\\NOTES~1.TXT"},
      {"C:\\AUTOEXEC.BAT", 1, false, "C:\\AUTOEX~1.BAT"},
      {"C:\\AUTOEXEC.BAT", 12, false, "C:\\AUTOE~12.BAT"},
      {"C:\\BOOTFLIP\\CONFIG.B", 3, false, "C:\\BOOTFLIP\\CONFIG~3.B"},
      {"C:\\README", 1, false, "C:\\README~1"},
      {"NONAME", 2, false, "NONAME~2"},
      {"C:\\DOCS\\NOTES.TXT", 1, true, "NOTES~1.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(RescueName(c.file, c.n, c.inCurrentFolder), c.rescue) << c.file << " " << c.n;
}

class Rescue : public testing::SessionTest {
 protected:
  // EditFile until the program ends; its kind and code.
  pc::ProgramEnded Edit(std::string_view name) {
    try {
      EditFile(session, name);
    } catch (const pc::ProgramEnded& ended) {
      return ended;
    }
    ADD_FAILURE() << "the edit returned";
    return {pc::ProgramEnded::Kind::kExit, -1};
  }
  // The request to end arrives once every key pressed has been handled.
  void EndAfterTheKeys(int signal) {
    vpc.machine.RequestEnd(signal,
                           [this] { return vpc.keyboard.BytesLeft() == 0 && !TypeaheadHoldsKey(session.editor); });
  }
  // The text of the current window as a save writes it (CR LF, Ctrl-Z).
  std::string SavedForm() {
    std::string bytes;
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (i + 1 < lines.size() ? "\r\n" : "\x1a");
    return bytes;
  }
};

class RescueOnSignal : public Rescue, public ::testing::WithParamInterface<int> {};

TEST_P(RescueOnSignal, TheModifiedTextsOfBothWindowsAreRescued) {
  const int signal = GetParam();
  vpc.BuildDrive({{"A.TXT", "alpha\r\n"}, {"A.BAK", "old alpha\r\n"}, {"B.TXT", "beta\r\n"}});
  Press("1 Shift-F3");
  Type("C:\\B.TXT");
  Press("Enter 2");
  EndAfterTheKeys(signal);
  const pc::ProgramEnded ended = Edit("C:\\A.TXT");
  EXPECT_EQ(ended.kind, pc::ProgramEnded::Kind::kSignal);
  EXPECT_EQ(ended.exitCode, signal);
  EXPECT_EQ(vpc.ReadFile("A~1.TXT"), "1alpha\r\n\x1a");
  EXPECT_EQ(vpc.ReadFile("B~1.TXT"), "2beta\r\n\x1a");
  // The files and the backup as they were; nothing else written.
  EXPECT_EQ(vpc.ReadFile("A.TXT"), "alpha\r\n");
  EXPECT_EQ(vpc.ReadFile("A.BAK"), "old alpha\r\n");
  EXPECT_EQ(vpc.ReadFile("B.TXT"), "beta\r\n");
  EXPECT_FALSE(vpc.FileExists("B.BAK"));
  EXPECT_EQ(vpc.machine.Errors(),
            "bootflip: unsaved C:\\A.TXT rescued in C:\\A~1.TXT\n"
            "bootflip: unsaved C:\\B.TXT rescued in C:\\B~1.TXT\n");
  Finish();
}

INSTANTIATE_TEST_SUITE_P(EachSignal, RescueOnSignal, ::testing::Values(SIGHUP, SIGTERM, SIGINT, SIGQUIT));

// A text shown in two windows is rescued once; an unmodified one not at all.
TEST_F(Rescue, OnlyModifiedTextsAreRescuedAndEachOnce) {
  vpc.WriteFile("A.TXT", "alpha\r\n");
  vpc.WriteFile("B.TXT", "beta\r\n");
  Press("Shift-F3");
  Type("C:\\B.TXT");
  Press("Enter F6 x");  // B in the second window unchanged, A changed in the first
  EndAfterTheKeys(SIGTERM);
  Edit("C:\\A.TXT");
  EXPECT_EQ(vpc.machine.Errors(), "bootflip: unsaved C:\\A.TXT rescued in C:\\A~1.TXT\n");
  EXPECT_FALSE(vpc.FileExists("B~1.TXT"));
  Finish();

  vpc.machine.ClearErrors();
  Press("Shift-F3");
  Type("C:\\A.TXT");  // the same text twice
  Press("Enter y");
  EndAfterTheKeys(SIGTERM);
  Edit("C:\\A.TXT");
  EXPECT_EQ(vpc.machine.Errors(), "bootflip: unsaved C:\\A.TXT rescued in C:\\A~2.TXT\n");
  EXPECT_EQ(vpc.ReadFile("A~2.TXT"), "yalpha\r\n\x1a");
  Finish();
}

// A rescue name a file has already is never written: the next one is, and
// the next open of the file names the latest rescue.
TEST_F(Rescue, TakenNamesAreSkippedAndTheNextOpenSaysARescueIsThere) {
  vpc.WriteFile("NOTES.TXT", "text\r\n");
  vpc.WriteFile("NOTES~1.TXT", "the user's own\r\n");
  Type("new ");
  EndAfterTheKeys(SIGHUP);
  Edit("C:\\NOTES.TXT");
  EXPECT_EQ(vpc.ReadFile("NOTES~1.TXT"), "the user's own\r\n");
  EXPECT_EQ(vpc.ReadFile("NOTES~2.TXT"), "new text\r\n\x1a");
  Finish();

  vpc.machine.RequestEnd(0);
  StartSession(session);
  LoadFirstFile(session, "C:\\NOTES.TXT");
  const std::string notice = " Unsaved work was rescued in NOTES~2.TXT - Alt-R reads it";
  EXPECT_EQ(Row(1, 1, static_cast<int>(notice.size())), notice);
  // Said once: the next redraw shows the message line empty.
  IdleUpdate(session.editor);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  // Alt-R offers the rescue file: Enter reads it in.
  Press("Alt-R Enter");
  HandleAll();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"new text", "text", ""}));
  Finish();
}

TEST_F(Rescue, ARequestDuringALongReplaceStopsItAtASafePoint) {
  std::string file;
  for (int i = 0; i < 3000; ++i) file += "x x x x\r\n";
  vpc.WriteFile("LONG.TXT", file);
  Press("Alt-T x Enter y Enter G N Enter");
  const std::int64_t start = vpc.clock.Milliseconds();
  vpc.machine.RequestEnd(SIGTERM, [&] { return vpc.clock.Milliseconds() > start + 2000; });
  const pc::ProgramEnded ended = Edit("C:\\LONG.TXT");
  EXPECT_EQ(ended.kind, pc::ProgramEnded::Kind::kSignal);
  const std::string rescued = vpc.ReadFile("LONG~1.TXT");
  // Stopped part of the way, the text whole: what the editor holds.
  EXPECT_EQ(rescued, SavedForm());
  EXPECT_NE(rescued.find('y'), std::string::npos);
  EXPECT_NE(rescued.find('x'), std::string::npos);
  EXPECT_EQ(vpc.ReadFile("LONG.TXT"), file);
  Finish();
}

// A keyboard that fails as the heap does when it is exhausted, some polls
// after the keys scripted before have all been read (and handled).
class FailingKeyboard : public pc::Keyboard {
 public:
  explicit FailingKeyboard(pc::VirtualKeyboard& keys) : keys_(keys) {}
  bool KeyPressed() override {
    if (keys_.BytesLeft() == 0 && ++pollsAfterTheKeys_ > 10) throw std::bad_alloc();
    return keys_.KeyPressed();
  }
  std::uint8_t ReadKey() override { return keys_.ReadKey(); }
  bool InsertActive() override { return keys_.InsertActive(); }
  void SetInsertActive(bool active) override { keys_.SetInsertActive(active); }
  void DisableBreakCheck() override {}

 private:
  pc::VirtualKeyboard& keys_;
  int pollsAfterTheKeys_ = 0;
};

// A fatal error the program can still act on (an exception) rescues the
// modified texts and goes on, their names added to its message.
TEST(RescueOnFatalError, TheTextsAreRescuedAndNamedInTheError) {
  pc::VirtualPc vpc;
  FailingKeyboard keyboard(vpc.keyboard);
  pc::Pc failing{vpc.pc().dos, vpc.clock, keyboard, vpc.video, vpc.speaker, vpc.machine};
  EditorSession session(failing, SwitcherValues{});
  vpc.WriteFile("A.TXT", "alpha\r\n");
  vpc.keyboard.Type("new ");
  try {
    EditFile(session, "C:\\A.TXT");
    ADD_FAILURE() << "the edit returned";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "std::bad_alloc\nbootflip: unsaved C:\\A.TXT rescued in C:\\A~1.TXT");
  }
  EXPECT_EQ(vpc.ReadFile("A~1.TXT"), "new alpha\r\n\x1a");
  EXPECT_EQ(vpc.ReadFile("A.TXT"), "alpha\r\n");
}

}  // namespace
}  // namespace editor
