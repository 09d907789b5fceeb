// The change from what a terminal shows to the next frame of video memory,
// as the few terminal operations that make it: scrolls of whole rows (from
// the BIOS scrolls made meanwhile), cells inserted or deleted within a row,
// and runs of cells to write. Pure: the operations go to a sink, which turns
// them into bytes on a host and records them in tests.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>

#include "pc/scroll_log.h"
#include "pc/terminal/host_cell_look.h"
#include "pc/video.h"

namespace pc {

inline constexpr int kScreenCells = kScreenColumns * kScreenRows;

// What the terminal shows, as far as it is known.
struct ShownScreen {
  ScreenCells cells{};
  std::bitset<kScreenCells> unknown;  // cells whose look on the terminal is not known

  void Forget() { unknown.set(); }
  bool Matches(const ScreenCells& next) const;
  // Row 1-25 shows next's cells there; its look is known.
  bool RowMatches(const ScreenCells& next, int row) const;
  bool RowKnown(int row) const;
  bool RowAnyKnown(int row) const;
};

struct DiffOptions {
  // Rows that a scroll brings in show blanks in its fill attribute (the
  // terminal erases with the current background and is exactly 80 columns
  // wide); otherwise they count as unknown.
  bool scrollFillsBlanks = false;
  // The terminal can insert and delete cells within a row (only when it is
  // exactly 80 columns wide: a shift would move cells past column 80 in
  // or out of sight).
  bool shiftCells = false;
  // The terminal repeats a character by a count (REP): a run of one cell
  // costs a few bytes however long.
  bool repeatsCells = false;
  // How attributes look: an erase never gives reverse video.
  ColourDepth depth = ColourDepth::kSixteen;
};

// Whether the rows a scroll brings in show blanks in attribute fill.
bool ScrollFillsBlanks(const DiffOptions& options, std::uint8_t fill);

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Rows top to bottom move up by lines (down when negative); the rows that
  // come free show blanks in attribute fill (when the options say so).
  virtual void Scroll(int top, int bottom, int lines, std::uint8_t fill) = 0;
  // At (column, row), count blank cells come in and push the rest of the row
  // right (count > 0), or -count cells go and the rest moves left; the cells
  // that come in show blanks in attribute fill (when the options say so,
  // as for a scroll), else they are unknown until written.
  virtual void Shift(int row, int column, int count, std::uint8_t fill) = 0;
  // Cells column to column + count - 1 of the row are written from the frame.
  virtual void Write(int row, int column, int count) = 0;
  // The frame ends with the cursor here (column and row clamped to the screen).
  virtual void Cursor(int column, int row, CursorLook look) = 0;
};

// Sends to sink the operations that turn shown into next, ending with the
// cursor; scrolls are the BIOS scrolls made since shown was current. After
// them the terminal shows next.
void DiffFrames(const ShownScreen& shown, const ScreenCells& next, std::span<const ScrollRecord> scrolls,
                const DiffOptions& options, int cursorColumn, int cursorRow, CursorLook look,
                FrameSink& sink);

// What a terminal shows after an operation, for the diff itself and for
// checking it: the screen model moved as the terminal moves it.
void ApplyScroll(ShownScreen& screen, int top, int bottom, int lines, std::uint8_t fill, bool fillsBlanks);
void ApplyShift(ShownScreen& screen, int row, int column, int count, std::uint8_t fill, bool fillsBlanks);

}  // namespace pc
