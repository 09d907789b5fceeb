// Whether the terminal erases and scrolls in cells with the current
// background colour, from its description and the environment it runs in.
#pragma once

#include <string_view>

namespace pc {

struct TerminalSetting {
  std::string_view term{};       // TERM
  bool bceFlag = false;          // the description's bce flag
  std::string_view tmux{};       // TMUX, set by tmux in its panes
  std::string_view termProgram{};// TERM_PROGRAM, "tmux" in tmux 3.2 and later panes
  std::string_view screenSession{};// STY, set by GNU screen in its windows
};

// tmux always erases with the current background, whatever TERM says (its
// panes often keep TERM=screen). GNU screen does so only with defbce, and
// its windows inherit TMUX when it runs inside tmux: where both have left
// their mark, which one is nearer cannot be told, and the answer is no.
bool ErasesWithBackground(const TerminalSetting& setting);

}  // namespace pc
