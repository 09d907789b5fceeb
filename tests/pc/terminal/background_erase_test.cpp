// Whether erased cells take the current background: from the description's
// flag, tmux's own TERM values, or the marks tmux and GNU screen leave in
// the environment.
#include "pc/terminal/background_erase.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(BackgroundEraseTest, TheDescriptionOrTmuxsMarksDecide) {
  struct Case {
    const char* what;
    TerminalSetting setting;
    bool erases;
  };
  const Case cases[] = {
      {"a description with bce", {.term = "xterm-256color", .bceFlag = true}, true},
      {"tmux's own description", {.term = "tmux-256color"}, true},
      {"TERM=screen in a tmux pane", {.term = "screen", .tmux = "/tmp/tmux-0/default,77,0"}, true},
      {"TERM=screen, TERM_PROGRAM=tmux", {.term = "screen", .termProgram = "tmux"}, true},
      {"GNU screen", {.term = "screen", .screenSession = "77.pts-0.host"}, false},
      {"GNU screen inside tmux", {.term = "screen", .tmux = "/tmp/tmux-0/default,77,0", .screenSession = "9.pts-3.host"}, false},
      {"another program's TERM_PROGRAM", {.term = "screen", .termProgram = "vscode"}, false},
      {"plain vt100", {.term = "vt100"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ErasesWithBackground(c.setting), c.erases) << c.what;
}

}  // namespace
}  // namespace pc
