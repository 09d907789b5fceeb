// Video memory shown on the terminal: the 80 x 25 cells at its top left,
// brought up to date with the few bytes the change takes (FrameEncoder of
// DiffFrames, BIOS scrolls as terminal scrolls). The keyboard and the clock
// present at once when the program waits, and at most every kBusyIntervalMs
// while it polls the keyboard without waiting. A change of the status rows
// alone may be held back for a moment (ScreenPresenter); a wait then ends
// when it is due, to send it.
#pragma once

#include <cstdint>

#include "pc/host/host_terminal.h"
#include "pc/terminal/screen_presenter.h"
#include "pc/video.h"

namespace pc {

class HostVideo : public Video {
 public:
  static constexpr std::int64_t kBusyIntervalMs = 16;

  explicit HostVideo(HostTerminal& terminal);

  // Brings the terminal up to date, but for status rows that may wait;
  // true when anything was sent to it.
  bool Present();
  // Brings the terminal wholly up to date (before it is given back).
  bool PresentAll();
  // Milliseconds until status rows left waiting are due (0: now); -1
  // while none waits.
  int MsUntilHeldRowsDue() const;
  // Present, unless one was made (or the program stopped waiting) less
  // than kBusyIntervalMs ago.
  bool PresentIfDue();
  // The program has stopped waiting: a busy spell starts now.
  void NoteWake();
  // The terminal changed size: everything is drawn again.
  void Resized();

  // The terminal is at least 80 x 25, so the screen shows; while it is
  // smaller, a notice takes its place.
  bool FitsTerminal() const;
  bool NoticeShown() const { return noticeShown_; }
  bool ScreenVisible() const override { return !terminal_.Active() || FitsTerminal(); }

  // The shell's screen shows (the alternate screen is left) until the cells
  // differ from what they are now; then the program's screen comes back.
  void ShowScreenAsFound() override;

 private:
  bool Show(bool holdStatus);
  void ShowTooSmallNotice();

  HostTerminal& terminal_;
  ScreenPresenter presenter_;
  ScreenCells asFound_{};      // the cells when the shell's screen was shown
  bool showingAsFound_ = false;
  bool clearFirst_ = true;     // the terminal is cleared and drawn afresh
  bool noticeShown_ = false;
  std::int64_t busySinceMs_ = 0;
};

}  // namespace pc
