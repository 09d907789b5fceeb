// A terminal that the host's presenter brings up to date (diff, encoder,
// status rows held back), modelled by the tests' small ANSI terminal: the
// bytes of each frame, and whether the terminal shows the video memory.
#pragma once

#include <cstdint>
#include <string>

#include "ansi_screen.h"
#include "pc/terminal/screen_presenter.h"
#include "pc/terminal/terminal_encoder.h"
#include "pc/video.h"

namespace pc {

class PresentedTerminal {
 public:
  explicit PresentedTerminal(TerminalTraits traits = {}, int columns = kScreenColumns, int rows = kScreenRows);

  // Sends the frame at nowMs (the video's scroll log is used up); the
  // bytes it took.
  std::string Show(Video& video, std::int64_t nowMs = 0, bool holdStatus = false);

  // Empty when the terminal shows the video's cells and, unless the cursor
  // is hidden, its cursor in its place; else the first difference.
  std::string Mismatch(const Video& video) const;

  const AnsiScreen& Screen() const { return screen_; }
  const ScreenPresenter& Presenter() const { return presenter_; }

 private:
  TerminalTraits traits_;
  AnsiScreen screen_;
  ScreenPresenter presenter_;
  std::string last_;  // the bytes of the last frame
};

}  // namespace pc
