// Text video memory of 80 x 25 cells with the BIOS video services that the
// program uses: mode, display type, cursor place and shape, scrolling.
// The cells are the video memory itself: writes take effect at once; a host
// screen shows them whenever the program polls the keyboard or waits.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "pc/scroll_log.h"

namespace pc {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

using ScreenCells = std::array<Cell, kScreenColumns * kScreenRows>;

// A set of screen rows: bit row - 1 stands for row 1-25.
using RowSet = std::bitset<kScreenRows>;

// Cursor shape words (start scan line high, end low); bit 5 of the start
// line hides the cursor.
inline constexpr std::uint16_t kCursorHidden = 0x2000;
inline constexpr std::uint16_t kCursorUnderlineColour = 0x0607;
inline constexpr std::uint16_t kCursorUnderlineMono = 0x0B0C;
inline constexpr std::uint16_t kCursorBlockColour = 0x0007;
inline constexpr std::uint16_t kCursorBlockMono = 0x000C;

// Equipment byte bits 5-4: the start-up video mode.
inline constexpr std::uint8_t kEquipment80x25Colour = 2;
inline constexpr std::uint8_t kEquipmentMonochrome = 3;

class Video {
 public:
  virtual ~Video() = default;

  // Cell at column 1-80, row 1-25 (no range check: callers stay on screen).
  Cell& At(int column, int row) { return cells_[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  ScreenCells& Cells() { return cells_; }
  const ScreenCells& Cells() const { return cells_; }

  // BIOS function 0Fh: 3 (80 x 25 colour) or 7 (monochrome).
  std::uint8_t VideoMode() const { return videoMode_; }
  // Bits 5-4 of the equipment byte at 0040h:0010h.
  std::uint8_t EquipmentDisplay() const { return equipmentDisplay_; }
  bool HasEgaVga() const { return egaVga_; }

  void SetCursor(int column, int row) {
    cursorColumn_ = column;
    cursorRow_ = row;
  }
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  void SetCursorShape(std::uint16_t shape) { cursorShape_ = shape; }
  std::uint16_t CursorShape() const { return cursorShape_; }
  bool CursorHidden() const { return (cursorShape_ & kCursorHidden) != 0; }

  // BIOS functions 06h/07h: scroll the rectangle up (or down) by one line
  // and fill the line that comes free with blanks in attribute fill. Each
  // scroll is also noted in Scrolls().
  void ScrollUp(int x1, int y1, int x2, int y2, std::uint8_t fill);
  void ScrollDown(int x1, int y1, int x2, int y2, std::uint8_t fill);

  // The scrolls made since the log was last cleared (a host clears it each
  // time it shows the screen).
  const ScrollLog& Scrolls() const { return scrolls_; }
  void ClearScrolls() { scrolls_.Clear(); }

  // The rows that hold status lines, whose every change need not show at
  // once: a host may show a change confined to them (and the cursor's row)
  // a little later while keys come quickly. The cells are not affected.
  void SetStatusRows(RowSet rows) { statusRows_ = rows; }
  RowSet StatusRows() const { return statusRows_; }

  // False while the user cannot see the screen (a host terminal too small
  // for it shows a notice in its place); what counts down is held meanwhile.
  virtual bool ScreenVisible() const { return true; }

  // Waits for the next CGA retrace (nothing to wait for outside a CGA).
  virtual void WaitRetrace() {}

  // Shows the screen as it was before the program took it (the terminal's
  // own screen on a host) until the program's cells change again.
  virtual void ShowScreenAsFound() {}

  // The display adapter: mode, equipment-byte display bits, EGA/VGA.
  void SetAdapter(std::uint8_t mode, std::uint8_t equipment, bool egaVga) {
    videoMode_ = mode;
    equipmentDisplay_ = equipment;
    egaVga_ = egaVga;
  }

 private:
  static int Index(int column, int row) {
    return (row - 1) * kScreenColumns + (column - 1);
  }

  ScreenCells cells_{};
  ScrollLog scrolls_;
  RowSet statusRows_;
  std::uint8_t videoMode_ = 3;
  std::uint8_t equipmentDisplay_ = kEquipment80x25Colour;
  bool egaVga_ = true;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  std::uint16_t cursorShape_ = kCursorUnderlineColour;
};

}  // namespace pc
