// The editor and other programs on its files: a save over a file that
// changed on disk since it was read asks first, and a file that another
// BootFlip editor has open and modified is announced when it is opened.
#include "editor/io/disk_watch.h"

#include <gtest/gtest.h>

#include "editor/commands/edit_file.h"
#include "session_fixture.h"

namespace editor {
namespace {

class DiskWatch : public testing::SessionTest {
 protected:
  void Open(std::string_view name) {
    StartSession(session);
    LoadFirstFile(session, name);
    ASSERT_FALSE(ed().errorFlag);
  }
};

TEST_F(DiskWatch, ASaveOverAFileChangedOnDiskAsksFirst) {
  struct Case {
    const char* answer;
    bool saved;
  };
  for (const Case& c : {Case{"y", true}, Case{"n", false}, Case{"Esc", false}}) {
    SCOPED_TRACE(c.answer);
    vpc.WriteFile("A.TXT", "one\r\n");
    Open("C:\\A.TXT");
    Press("x");
    HandleAll();
    vpc.WriteFile("A.TXT", "changed elsewhere\r\n");
    Press("F2");
    Press(c.answer);
    HandleAll();
    EXPECT_EQ(vpc.keyboard.BytesLeft(), 0u) << "the question took the answer";
    if (c.saved) {
      EXPECT_EQ(vpc.ReadFile("A.TXT"), "xone\r\n\x1a");
      EXPECT_TRUE(session.commands.quitEditor);
      continue;
    }
    // The file and the text as they were: the window stays, modified.
    EXPECT_EQ(Row(1, 1, 57), " File changed on disk since it was read. Overwrite? (Y/N)");
    EXPECT_EQ(vpc.ReadFile("A.TXT"), "changed elsewhere\r\n");
    ASSERT_FALSE(session.commands.quitEditor);
    EXPECT_TRUE(W().modified);
    Finish();
  }
}

TEST_F(DiskWatch, TheStateIsTakenAgainAtEachSave) {
  vpc.WriteFile("A.TXT", "one\r\n");
  Open("C:\\A.TXT");
  // Saved once after the change (Y), then edited and saved again: no question.
  Press("x");
  HandleAll();
  vpc.WriteFile("A.TXT", "changed elsewhere\r\n");
  Press("Ctrl-K S y z F2");
  HandleAll();
  EXPECT_TRUE(session.commands.quitEditor);
  EXPECT_EQ(vpc.ReadFile("A.TXT"), "xzone\r\n\x1a");
}

TEST_F(DiskWatch, AFileAnotherEditorHasOpenAndModifiedIsAnnounced) {
  vpc.WriteFile("A.TXT", "one\r\n");
  vpc.WriteFile("B.TXT", "two\r\n");
  // This editor changes A and waits for keys (its idle passes lock the file).
  Open("C:\\A.TXT");
  Press("x");
  EXPECT_FALSE(Run());

  // Another run's editor on the same drive opens files; what its message
  // line shows once each is open.
  pc::VirtualPc other{pc::VirtualPc::SameDriveAs{vpc}};
  auto opened = [&other](std::string_view name) {
    EditorSession second(other.pc(), SwitcherValues{});
    SetupVideo(second.editor);
    StartSession(second);
    LoadFirstFile(second, name);
    return other.RowText(1, 1, 56);
  };
  const std::string notice = " Another BootFlip editor has this file open and modified";
  EXPECT_EQ(opened("C:\\A.TXT"), notice);
  // A file that is only open, not modified, is no one's.
  EXPECT_NE(opened("C:\\B.TXT"), notice);

  // Once this editor has saved, nothing holds A.
  Press("F2");
  HandleAll();
  ASSERT_TRUE(session.commands.quitEditor);
  ReleaseEditLocks(session.editor);
  EXPECT_NE(opened("C:\\A.TXT"), notice);
}

}  // namespace
}  // namespace editor
