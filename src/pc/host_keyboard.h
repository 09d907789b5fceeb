// The keyboard of a terminal: input read through ncursesw and decoded into
// BIOS key bytes. Every poll first brings the screen up to date.
#pragma once

#include <functional>

#include "pc/host_terminal.h"
#include "pc/host_video.h"
#include "pc/key_decoder.h"
#include "pc/keyboard.h"

namespace pc {

class HostKeyboard : public Keyboard {
 public:
  // inputGone is called when the terminal no longer delivers input (it was
  // closed); it is not expected to return.
  HostKeyboard(HostTerminal& terminal, HostVideo& video, std::function<void()> inputGone);

  bool KeyPressed() override;
  std::uint8_t ReadKey() override;
  bool InsertActive() override { return decoder_.InsertActive(); }
  void SetInsertActive(bool active) override { decoder_.SetInsertActive(active); }
  // Raw mode already delivers Ctrl-C and Ctrl-Break as bytes: nothing ends
  // the program from the keyboard.
  void DisableBreakCheck() override {}

 private:
  // Reads what the terminal has sent; with wait, until a key is decoded.
  void Pump(bool wait);
  // While the size notice hides the screen no key may act on it: keys
  // typed then are dropped, and reading waits until the screen fits.
  void DropKeysWhileHidden();

  // Empty polls in a row with nothing drawn; past a threshold a poll waits
  // a moment for input, so a program polling in a loop does not spin.
  int idlePolls_ = 0;

  HostTerminal& terminal_;
  HostVideo& video_;
  std::function<void()> inputGone_;
  KeyDecoder decoder_;
};

}  // namespace pc
