// The message line as the find, window and file commands ask their
// questions: each prompt's exact text, with the blank after it and an
// empty answer field, where the editor waits for the answer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "session_fixture.h"

namespace editor {
namespace {

struct PromptCase {
  const char* name;
  const char* keys;  // pressed in a window on C:\A.TXT holding "a b"
  const char* shown;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class CommandPromptsTest : public testing::SessionTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(CommandPromptsTest, ShowsTheTextAndWaits) {
  const PromptCase& c = GetParam();
  vpc.WriteFile("A.TXT", "a b\r\n");
  vpc.WriteFile("B.TXT", "b\r\n");
  Start({"a b"}).fileName = "C:\\A.TXT";
  Press(c.keys);
  EXPECT_FALSE(Run()) << "the command did not wait for an answer";
  std::string expected = c.shown;
  expected.resize(pc::kScreenColumns, ' ');
  EXPECT_EQ(Row(1), expected);
}

const PromptCase kPrompts[] = {
    {"FindText", "Alt-S", " Search for: "},
    {"FindOptions", "Ctrl-Q F a Enter", " Options [(B)ackwards (G)lobal (L)imit (U)ppercase (W)hole]: "},
    {"ReplaceText", "Ctrl-Q A", " Search for: "},
    {"Replacement", "Alt-T a Enter", " Replace with: "},
    {"ReplaceOptions", "Alt-T a Enter b Enter", " Options (UWBGLN): "},
    {"ReplaceQuestion", "Alt-T a Enter b Enter Enter", " Replace?  <Y/N/A/Q>: "},
    {"AddWindow", "Shift-F3", " Pathname of file: "},
    {"ReadFile", "Ctrl-K R", " Read file: "},
    {"SaveAs", "Ctrl-K N", " File Name to Write to: "},
    {"SaveAsOverExistingFile", "Ctrl-K N a . t x t Enter", " Overwrite file? (Y/N) "},
    {"SizeWindow", "Shift-F3 b . t x t Enter Ctrl-O S", " Use arrows to resize the window, <Enter> to accept "},
    {"AbandonModified", "x Alt-Q", " A.TXT File modified.  Save it? (Y/N) "},
};

INSTANTIATE_TEST_SUITE_P(FindWindowAndFileCommands, CommandPromptsTest, ::testing::ValuesIn(kPrompts),
                         [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace editor
