#include "pc/host_keyboard.h"

#include <curses.h>

#include <utility>

namespace pc {

namespace {

// Failed blocking reads in a row after which the terminal counts as gone
// (a read interrupted by a signal fails once, a closed terminal always).
constexpr int kFailuresUntilGone = 100;

// Idle polling: after this many empty polls with an unchanged screen, each
// poll waits up to kIdleWaitMs for input (ended at once by a key).
constexpr int kIdlePollsBeforeWaiting = 50;
constexpr int kIdleWaitMs = 2;

}  // namespace

HostKeyboard::HostKeyboard(HostTerminal& terminal, HostVideo& video, std::function<void()> inputGone)
    : terminal_(terminal), video_(video), inputGone_(std::move(inputGone)),
      decoder_(terminal.Family()) {}

bool HostKeyboard::KeyPressed() {
  if (!decoder_.HasKey()) Pump(false);
  DropKeysWhileHidden();
  if (decoder_.HasKey()) idlePolls_ = 0;
  return decoder_.HasKey();
}

std::uint8_t HostKeyboard::ReadKey() {
  DropKeysWhileHidden();
  while (!decoder_.HasKey()) {
    Pump(true);
    DropKeysWhileHidden();
  }
  return decoder_.TakeByte();
}

void HostKeyboard::DropKeysWhileHidden() {
  if (terminal_.Active() && !video_.FitsTerminal()) decoder_.TakeAll();
}

void HostKeyboard::Pump(bool wait) {
  if (video_.Present()) idlePolls_ = 0;
  if (!terminal_.Active()) return;
  bool idle = !wait && ++idlePolls_ > kIdlePollsBeforeWaiting;
  int failures = 0;
  while (true) {
    // A held Esc waits the escape delay for the rest of its sequence; with
    // nothing held, wait for a key only when asked to and none is decoded.
    bool blocking = wait && !decoder_.HasKey() && !decoder_.Holding();
    int timeout = idle ? kIdleWaitMs : 0;
    if (blocking) timeout = -1;
    if (decoder_.Holding()) timeout = HostTerminal::kEscapeDelayMs;
    wtimeout(stdscr, timeout);
    wint_t input = 0;
    int kind = wget_wch(stdscr, &input);
    if (kind == ERR) {
      if (decoder_.Holding()) {
        decoder_.Timeout();
        continue;
      }
      if (blocking && ++failures >= kFailuresUntilGone) inputGone_();
      if (blocking) continue;
      return;
    }
    failures = 0;
    idle = false;
    if (kind == KEY_CODE_YES) {
      if (input == KEY_RESIZE) {
        bool wasHidden = video_.NoticeShown();
        video_.Resized();
        video_.Present();
        // Keys typed while the notice showed may still wait unread: they
        // go too, so that none acts on the screen that has just appeared.
        if (wasHidden && video_.FitsTerminal()) {
          flushinp();
          decoder_.TakeAll();
        }
      } else if (const std::string* sequence = terminal_.FallbackSequence(static_cast<int>(input))) {
        decoder_.FeedBytes(*sequence);
      } else if (const char* name = keyname(static_cast<int>(input))) {
        decoder_.FeedKeyName(name);
      }
    } else {
      decoder_.FeedChar(static_cast<char32_t>(input));
    }
  }
}

}  // namespace pc
