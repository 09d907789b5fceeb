// A small ANSI terminal for the tests: it runs the bytes a frame encoder
// writes (cursor moves, colours, erasing, scrolling, inserting and deleting
// cells, saving the cursor) on a grid of cells, so that a test can check
// what a real terminal would show after them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/terminal/terminal_encoder.h"

namespace pc {

class AnsiScreen {
 public:
  struct Glyph {
    char32_t character = U' ';
    Pen pen;
    bool operator==(const Glyph&) const = default;
  };

  // newlineReturns: the tty's output modes turn a line feed into CR LF;
  // repeats: REP (CSI n b) is known, after an ASCII character.
  AnsiScreen(int columns, int rows, bool backgroundErase = true, bool newlineReturns = false, bool repeats = false);

  // Runs the bytes; false (and what was not understood in Error()) when
  // they hold a sequence this terminal does not know.
  bool Run(std::string_view bytes);
  const std::string& Error() const { return error_; }

  const Glyph& At(int column, int row) const { return cells_[(row - 1) * columns_ + (column - 1)]; }
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  // Cells that would show the frame's cells at the top left; the first
  // difference described, or "" when all of them show.
  std::string Differences(const ScreenCells& frame, ColourDepth depth) const;
  // The first cell outside the top left 80 x 25 that is not a blank in the
  // default colours, described; "" when there is none.
  std::string Outside() const;

 private:
  void Csi(std::string_view parameters, char final);
  void Print(char32_t character);
  void ScrollRegion(int lines);  // > 0 up
  Glyph Blank() const;
  std::vector<int> Numbers(std::string_view parameters) const;

  int columns_;
  int rows_;
  bool backgroundErase_;
  bool newlineReturns_;
  bool repeats_;
  char32_t lastPrinted_ = 0;  // what REP repeats; 0 after anything but a character
  std::vector<Glyph> cells_;
  int column_ = 1;
  int row_ = 1;
  bool wrapPending_ = false;
  Pen pen_;
  int top_ = 1;
  int bottom_;
  int savedColumn_ = 1;
  int savedRow_ = 1;
  Pen savedPen_;
  std::string error_;
};

}  // namespace pc
