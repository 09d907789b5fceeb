/*
 * Weighs the flag and TERM first, then the environment, where a screen session overrides signs of
 * tmux.
 */
#include "pc/terminal/background_erase.h"

namespace pc {

bool ErasesWithBackground(const TerminalSetting& setting) {
  if (setting.bceFlag || setting.term.substr(0, 4) == "tmux") return true;
  const bool inTmux = !setting.tmux.empty() || setting.termProgram == "tmux";
  return inTmux && setting.screenSession.empty();
}

}  // namespace pc
