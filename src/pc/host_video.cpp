#include "pc/host_video.h"

#include <curses.h>

#include <algorithm>
#include <string>

#include "pc/charset.h"

namespace pc {

HostVideo::HostVideo(HostTerminal& terminal) : terminal_(terminal) {
  SetAdapter(3, kEquipment80x25Colour, true);
}

bool HostVideo::FitsTerminal() const {
  return getmaxy(stdscr) >= kScreenRows && getmaxx(stdscr) >= kScreenColumns;
}

void HostVideo::Resized() {
  redrawAll_ = true;
  if (!terminal_.Active()) return;
  clearok(curscr, TRUE);
  // A notice shown for the old size is drawn again for the new one.
  if (noticeShown_) {
    noticeShown_ = false;
    werase(stdscr);
  }
}

void HostVideo::ShowScreenAsFound() {
  if (!terminal_.Active() || showingAsFound_) return;
  Present();
  if (!terminal_.LeaveAlternateScreen()) return;  // no shell screen to show
  asFound_ = Cells();
  showingAsFound_ = true;
  cursorKnown_ = false;
}

bool HostVideo::Present() {
  if (!terminal_.Active()) return false;
  if (showingAsFound_) {
    if (Cells() == asFound_) return false;
    showingAsFound_ = false;
    terminal_.EnterAlternateScreen();
    redrawAll_ = true;
  }
  if (!FitsTerminal()) {
    if (noticeShown_) return false;
    ShowTooSmallNotice();
    return true;
  }
  if (noticeShown_) {
    noticeShown_ = false;
    redrawAll_ = true;
    werase(stdscr);
  }
  const ScreenCells& cells = Cells();
  bool changed = redrawAll_;
  for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
    if (!redrawAll_ && cells[i] == shown_[i]) continue;
    DrawCell(i, cells[i]);
    shown_[i] = cells[i];
    changed = true;
  }
  redrawAll_ = false;
  // Nothing new (a program polling the keyboard in a loop): no output.
  if (!changed && cursorKnown_ && shownCursorShape_ == CursorShape() &&
      shownCursorColumn_ == CursorColumn() && shownCursorRow_ == CursorRow())
    return false;
  PlaceCursor();
  wnoutrefresh(stdscr);
  doupdate();
  return true;
}

void HostVideo::ShowTooSmallNotice() {
  noticeShown_ = true;
  werase(stdscr);
  // Short, so that the whole of it fits also a terminal much narrower than 80.
  std::string notice = "BootFlip needs 80 x 25 or more; this terminal is " +
                       std::to_string(getmaxx(stdscr)) + " x " + std::to_string(getmaxy(stdscr)) +
                       ".";
  wattrset(stdscr, A_NORMAL);
  if (terminal_.Depth() != ColourDepth::kNone) wcolor_set(stdscr, LookOf(0x07, terminal_.Depth()).pair, nullptr);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), getmaxx(stdscr));
  curs_set(0);
  cursorKnown_ = false;
  wnoutrefresh(stdscr);
  doupdate();
}

void HostVideo::DrawCell(int index, const Cell& cell) {
  CellLook look = LookOf(cell.attribute, terminal_.Depth());
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.blink) attributes |= A_BLINK;
  short pair = terminal_.Depth() == ColourDepth::kNone ? 0 : look.pair;
  wchar_t glyph[2] = {static_cast<wchar_t>(PcToUnicode(cell.character)), L'\0'};
  cchar_t drawn;
  setcchar(&drawn, glyph, attributes, pair, nullptr);
  mvwadd_wch(stdscr, index / kScreenColumns, index % kScreenColumns, &drawn);
}

void HostVideo::PlaceCursor() {
  int cellHeight = VideoMode() == 7 ? 14 : 8;
  CursorLook look = CursorLookOf(CursorShape(), cellHeight);
  int column = std::clamp(CursorColumn(), 1, kScreenColumns);
  int row = std::clamp(CursorRow(), 1, kScreenRows);
  wmove(stdscr, row - 1, column - 1);
  shownCursorShape_ = CursorShape();
  shownCursorColumn_ = CursorColumn();
  shownCursorRow_ = CursorRow();
  if (!cursorKnown_ || look != shownCursorLook_) {
    wnoutrefresh(stdscr);
    terminal_.SetCursorLook(look);
    shownCursorLook_ = look;
    cursorKnown_ = true;
  }
}

}  // namespace pc
