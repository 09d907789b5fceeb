// Video memory shown on the terminal: the 80 x 25 cells at its top left,
// drawn when the program polls the keyboard, waits or ends, only the cells
// that changed since the last time.
#pragma once

#include "pc/host_terminal.h"
#include "pc/video.h"

namespace pc {

class HostVideo : public Video {
 public:
  explicit HostVideo(HostTerminal& terminal);

  // Brings the terminal up to date with the cells and the cursor.
  // Brings the terminal up to date; true when anything was sent to it.
  bool Present();
  // The terminal changed size: everything is drawn again.
  void Resized();

  // The terminal is at least 80 x 25, so the screen shows; while it is
  // smaller, a notice takes its place.
  bool FitsTerminal() const;
  bool NoticeShown() const { return noticeShown_; }

  // The shell's screen shows (the alternate screen is left) until the cells
  // differ from what they are now; then the program's screen comes back.
  void ShowScreenAsFound() override;

 private:
  void ShowTooSmallNotice();
  void DrawCell(int index, const Cell& cell);
  void PlaceCursor();

  HostTerminal& terminal_;
  ScreenCells shown_{};        // what the terminal shows
  ScreenCells asFound_{};      // the cells when the shell's screen was shown
  bool showingAsFound_ = false;
  bool redrawAll_ = true;
  bool noticeShown_ = false;
  bool cursorKnown_ = false;   // shownCursorLook_ is on the terminal
  CursorLook shownCursorLook_ = CursorLook::kUnderline;
  std::uint16_t shownCursorShape_ = 0;
  int shownCursorColumn_ = 0;
  int shownCursorRow_ = 0;
};

}  // namespace pc
