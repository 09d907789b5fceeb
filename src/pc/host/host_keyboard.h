// The keyboard of a terminal: input read through ncursesw and decoded into
// BIOS key bytes. Input is drained before the screen is shown: a poll finds
// what the terminal has sent and shows the screen only when no key is
// waiting (and then at most every HostVideo::kBusyIntervalMs); a wait shows
// it at once and then blocks in the terminal read.
#pragma once

#include <cstdint>
#include <functional>

#include "pc/host/host_terminal.h"
#include "pc/host/host_video.h"
#include "pc/keyboard.h"
#include "pc/terminal/key_decoder.h"

namespace pc {

class HostKeyboard : public Keyboard {
 public:
  // Polls closer together than this find what the last one found: a long
  // command polling in a loop makes no system call for each.
  static constexpr std::int64_t kInputCheckIntervalUs = 1000;
  // Pasted text that stops this long before its end mark counts as ended
  // (a terminal that never sends the mark would leave every key text).
  static constexpr int kPasteGapMs = 1000;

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
  void AwaitKey(int timeoutMs) override;

 private:
  // Reads what the terminal has sent. With waitMs 0 only that; otherwise,
  // while no key is decoded, it waits for input up to waitMs (negative: no
  // limit).
  void Pump(int waitMs);
  // Waits for a key up to timeoutMs (negative: no limit), sending status
  // rows held back when they are due.
  void WaitPresenting(int timeoutMs);
  // While the size notice hides the screen, no key acts on it.
  void DropKeysWhileHidden();

  HostTerminal& terminal_;
  HostVideo& video_;
  std::function<void()> inputGone_;
  KeyDecoder decoder_;
  std::int64_t lastCheckUs_ = 0;
  std::int64_t lastInputUs_ = 0;  // when the terminal last sent anything
};

}  // namespace pc
