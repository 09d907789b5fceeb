// Save and exit by each of its keys: F2, Ctrl-K X and Ctrl-K D (with the
// second key in any of its forms) save the text and close its window, the
// edit's last, so the main loop ends.
#include <gtest/gtest.h>

#include "editor/commands/edit_file.h"
#include "session_fixture.h"

namespace editor {
namespace {

class SaveExitKeys : public testing::SessionTest {};

TEST_F(SaveExitKeys, EachKeySavesAndCloses) {
  for (const char* keys : {"F2", "Ctrl-K Ctrl-X", "Ctrl-K X", "Ctrl-K Ctrl-D", "Ctrl-K D", "Ctrl-K d"}) {
    SCOPED_TRACE(keys);
    vpc.WriteFile("S.TXT", "old\r\n");
    StartSession(session);
    LoadFirstFile(session, "C:\\S.TXT");
    ASSERT_FALSE(session.commands.quitEditor);
    Type("new ");
    Press(keys);
    EXPECT_TRUE(Run()) << "the edit ended";
    EXPECT_TRUE(vpc.ReadFile("S.TXT").starts_with("new old\r\n"));
  }
}

}  // namespace
}  // namespace editor
