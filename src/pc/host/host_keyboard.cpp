#include "pc/host/host_keyboard.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "pc/host/host_end_requests.h"

namespace pc {

namespace {

// Failed blocking reads in a row after which the terminal counts as gone
// (a read interrupted by a signal fails once, a closed terminal always).
constexpr int kFailuresUntilGone = 100;

std::int64_t NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HostKeyboard::HostKeyboard(HostTerminal& terminal, HostVideo& video, std::function<void()> inputGone)
    : terminal_(terminal), video_(video), inputGone_(std::move(inputGone)),
      decoder_(terminal.Family()) {}

bool HostKeyboard::KeyPressed() {
  if (decoder_.HasKey()) return true;
  // Between checks nothing new is read, and a frame due waits for the next
  // check (at most an interval, against the frames' 16 ms): a poll in a
  // long command's loop costs one clock read.
  const std::int64_t now = NowUs();
  if (now - lastCheckUs_ < kInputCheckIntervalUs) return false;
  lastCheckUs_ = now;
  Pump(0);
  DropKeysWhileHidden();
  if (decoder_.HasKey()) return true;
  video_.PresentIfDue();
  return false;
}

std::uint8_t HostKeyboard::ReadKey() {
  if (!decoder_.HasKey()) Pump(0);
  DropKeysWhileHidden();
  if (!decoder_.HasKey()) {
    video_.Present();
    while (!decoder_.HasKey()) WaitPresenting(-1);
    video_.NoteWake();
  }
  return decoder_.TakeByte();
}

void HostKeyboard::AwaitKey(int timeoutMs) {
  if (!decoder_.HasKey()) Pump(0);
  DropKeysWhileHidden();
  if (decoder_.HasKey()) return;
  video_.Present();
  WaitPresenting(timeoutMs);
  video_.NoteWake();
}

void HostKeyboard::WaitPresenting(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  while (true) {
    int left = -1;
    if (timeoutMs >= 0) {
      auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      left = static_cast<int>(ms > 0 ? ms : 0);
    }
    const int due = video_.MsUntilHeldRowsDue();
    if (due == 0) {
      video_.Present();  // due: held rows are sent now, so none waits after it
      continue;
    }
    if (due < 0 || (left >= 0 && left <= due)) {
      Pump(left);
      DropKeysWhileHidden();
      return;
    }
    Pump(due);
    DropKeysWhileHidden();
    if (decoder_.HasKey() || HostEndRequests::Pending() != 0) return;
  }
}

void HostKeyboard::DropKeysWhileHidden() {
  if (terminal_.Active() && !video_.FitsTerminal()) decoder_.DropKeys();
}

void HostKeyboard::Pump(int waitMs) {
  if (!terminal_.Active()) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs > 0 ? waitMs : 0);
  int failures = 0;
  while (true) {
    // A held Esc waits the escape delay for the rest of its sequence; with
    // a key decoded, only what is there already is read.
    int timeout = -1;
    if (decoder_.Holding()) {
      timeout = HostTerminal::kEscapeDelayMs;
    } else if (decoder_.HasKey() || waitMs == 0) {
      timeout = 0;
    } else if (waitMs > 0) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      timeout = static_cast<int>(left);
    }
    // Pasted text without its end mark: a wait wakes in time to end it.
    if (decoder_.Pasting() && timeout != 0 && !decoder_.Holding())
      timeout = timeout < 0 ? kPasteGapMs : std::min(timeout, kPasteGapMs);
    wtimeout(stdscr, timeout);
    wint_t input = 0;
    int kind = wget_wch(stdscr, &input);
    if (kind == ERR) {
      if (decoder_.Holding()) {
        decoder_.Timeout();
        continue;
      }
      if (decoder_.Pasting() && NowUs() - lastInputUs_ >= std::int64_t{kPasteGapMs} * 1000) {
        decoder_.PasteStalled();
        continue;
      }
      // A wait ends for a request to end the program, which the signal
      // that made the read fail may have brought.
      if (timeout == 0 || HostEndRequests::Pending() != 0) return;
      if (timeout < 0 && ++failures >= kFailuresUntilGone) {
        if (HostEndRequests::NoteTerminalGone()) return;
        inputGone_();
      }
      continue;  // a timed wait sees next whether its time is up
    }
    failures = 0;
    lastInputUs_ = NowUs();
    if (kind == KEY_CODE_YES) {
      if (input == KEY_RESIZE) {
        bool wasHidden = video_.NoticeShown();
        video_.Resized();
        video_.Present();
        // Keys typed while the notice showed may still wait unread: they
        // go too, so that none acts on the screen that has just appeared.
        if (wasHidden && video_.FitsTerminal()) {
          flushinp();
          decoder_.DropKeys();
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
