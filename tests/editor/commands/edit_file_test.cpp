// EditFile from entry to return: a file that cannot be loaded, an edit
// saved with F2 or Ctrl-K X, Abandon with each answer to the save question,
// and an editor that cannot make its first window.
#include <gtest/gtest.h>

#include "editor/commands/edit_file.h"
#include "session_fixture.h"

namespace editor {
namespace {

class EditFileTest : public testing::SessionTest {
 protected:
  explicit EditFileTest(EditorSettings settings = {}) : SessionTest(settings) {}

  // EditFile until it returns; false when it was still waiting for keys.
  bool Edit(std::string_view name) {
    try {
      EditFile(session, name);
      return true;
    } catch (const pc::KeyScriptExhausted&) {
      return false;
    }
  }
  // Keys that come after the program has emptied its typeahead (a message
  // empties it before it waits for Esc).
  void PressLater(std::string_view names) { vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 100, names); }

  // Every window record is back in the pool.
  int FreeRecords() {
    int n = 0;
    for (EditWindow* w = ed().freeWindows; w != nullptr; w = w->next) ++n;
    return n;
  }
};

TEST_F(EditFileTest, AFileThatCannotBeLoadedReturnsAfterItsMessageAndTheNextEditWorks) {
  PressLater("Esc");
  ASSERT_TRUE(Edit("PRN"));
  EXPECT_EQ(Row(1, 1, 27), "  Cannot read from a device");
  EXPECT_EQ(ed().fileWindowCount, 0);
  EXPECT_EQ(ed().currentWindow, nullptr);
  EXPECT_EQ(FreeRecords(), kWindowPoolSize);
  EXPECT_EQ(ed().budget.BytesInUse(), 0u);

  vpc.WriteFile("NOTES.TXT", "hello\r\nworld\r\n");
  PressLater("x End ! F2");
  ASSERT_TRUE(Edit("C:\\NOTES.TXT"));
  EXPECT_EQ(vpc.ReadFile("NOTES.TXT"), "xhello!\r\nworld\r\n\x1a");
  EXPECT_EQ(vpc.ReadFile("NOTES.BAK"), "hello\r\nworld\r\n");
  EXPECT_EQ(FreeRecords(), kWindowPoolSize);
}

TEST_F(EditFileTest, SaveAndExitByEitherKey) {
  for (const char* keys : {"F2", "Ctrl-K X", "Ctrl-K x", "Ctrl-K Ctrl-X"}) {
    vpc.WriteFile("A.TXT", "one\r\n");
    Press("Down n e w Enter");
    Press(keys);
    ASSERT_TRUE(Edit("C:\\A.TXT")) << keys;
    EXPECT_EQ(vpc.ReadFile("A.TXT"), "one\r\nnew\r\n\x1a") << keys;
  }
}

// The switcher's screens that come back have no status rows.
TEST_F(EditFileTest, ReturningLeavesNoRowMarkedAsAStatusRow) {
  vpc.WriteFile("A.TXT", "one\r\n");
  Press("x F2");
  ASSERT_TRUE(Edit("C:\\A.TXT"));
  EXPECT_TRUE(vpc.video.StatusRows().none());
}

TEST_F(EditFileTest, AbandonAsksOnlyForAModifiedText) {
  struct Case {
    const char* name;
    const char* keys;
    bool ends;
    const char* file;
  };
  const Case cases[] = {
      {"unmodified: no question", "Alt-Q", true, "old\r\n"},
      {"N: closed unsaved", "X Ctrl-K Q N", true, "old\r\n"},
      {"Y: saved and closed", "X Alt-Q y", true, "Xold\r\n\x1a"},
      {"Esc: stays open", "X Ctrl-K Q Esc", false, "old\r\n"},
  };
  for (const Case& c : cases) {
    vpc.WriteFile("B.TXT", "old\r\n");
    Press(c.keys);
    EXPECT_EQ(Edit("C:\\B.TXT"), c.ends) << c.name;
    EXPECT_EQ(vpc.ReadFile("B.TXT"), c.file) << c.name;
    if (!c.ends) {
      EXPECT_EQ(ed().fileWindowCount, 1) << c.name;
      EXPECT_TRUE(W().modified) << c.name;
      Press("Alt-Q n");
      EXPECT_TRUE(Run()) << c.name;
    }
    EXPECT_EQ(FreeRecords(), kWindowPoolSize) << c.name;
  }
}

TEST_F(EditFileTest, SaveAndExitOnANewNamelessTextAsksForAName) {
  Press("a F2");
  PressLater("Esc");  // at " File Name to Write to:"
  EXPECT_FALSE(Edit(""));
  EXPECT_EQ(W().fileName, "NONAME");
  EXPECT_EQ(ed().fileWindowCount, 1);
  Press("F2 C : \\ N E W . T X T Enter");
  ASSERT_TRUE(Run());
  EXPECT_EQ(vpc.ReadFile("NEW.TXT"), "a\x1a");
}

TEST_F(EditFileTest, AFailedSaveKeepsTheWindowOpen) {
  vpc.WriteFile("C.TXT", "c\r\n");
  vpc.faults().FailOnName(pc::DosCall::kCreate, "C:\\C.TXT.~BF1", pc::DosFault{});
  Press("z F2");
  PressLater("Esc");  // the write's message
  EXPECT_FALSE(Edit("C:\\C.TXT"));
  EXPECT_EQ(vpc.ReadFile("C.TXT"), "c\r\n");
  EXPECT_EQ(ed().fileWindowCount, 1);
  EXPECT_TRUE(W().modified);
  vpc.faults().ClearFaults();
  Press("F2");
  EXPECT_TRUE(Run());
  EXPECT_EQ(vpc.ReadFile("C.TXT"), "zc\r\n\x1a");
}

class TinyMemory : public EditFileTest {
 protected:
  TinyMemory() : EditFileTest(EditorSettings{.memoryBytes = 2048}) {}
};

TEST_F(TinyMemory, NoRoomForTheFirstWindowReturnsAfterTheMessage) {
  vpc.WriteFile("D.TXT", "d\r\n");
  PressLater("Esc");
  ASSERT_TRUE(Edit("C:\\D.TXT"));
  EXPECT_EQ(Row(1, 1, 21), "  Insufficient memory");
  EXPECT_EQ(ed().currentWindow, nullptr);
  EXPECT_EQ(FreeRecords(), kWindowPoolSize);
}

}  // namespace
}  // namespace editor
