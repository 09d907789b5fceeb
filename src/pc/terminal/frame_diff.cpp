#include "pc/terminal/frame_diff.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

// What an operation costs, in cells written, beside the cells it saves.
constexpr int kScrollCost = 6;
constexpr int kShiftCost = 4;
// Shifts looked for within a row: a few cells typed or deleted.
constexpr int kMaxShift = 8;

int Index(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }

bool Shows(const ShownScreen& screen, const ScreenCells& next, int index) {
  return !screen.unknown[index] && screen.cells[index] == next[index];
}

// What a run of one cell costs at most, in cells, where the terminal repeats.
constexpr int kRepeatCost = 5;

// The cells of rows top to bottom to write; with repeats, a run of one
// cell counts kRepeatCost at most.
int Mismatches(const ShownScreen& screen, const ScreenCells& next, int top, int bottom, bool repeats) {
  int count = 0;
  for (int row = top; row <= bottom; ++row) {
    int run = 0;
    for (int i = Index(1, row); i <= Index(kScreenColumns, row); ++i) {
      if (Shows(screen, next, i)) {
        run = 0;
        continue;
      }
      run = run > 0 && next[i] == next[i - 1] ? run + 1 : 1;
      if (!repeats || run <= kRepeatCost) ++count;
    }
  }
  return count;
}

void CopyCell(ShownScreen& screen, int to, int from) {
  screen.cells[to] = screen.cells[from];
  screen.unknown[to] = screen.unknown[from];
}

// Cells of the row from column index first (0-based) on that would still
// differ from next after a shift of count at first; the count stops at
// limit, past which no shift is worth it.
int MismatchesAfterShift(const ShownScreen& screen, const ScreenCells& next, int row, int first, int count,
                         int limit = kScreenColumns) {
  int base = Index(1, row);
  int mismatches = 0;
  for (int c = first; c < kScreenColumns && mismatches < limit; ++c) {
    int from = c - count;  // the cell that lands on c
    bool cameIn = count > 0 ? c < first + count : from >= kScreenColumns;
    if (cameIn || screen.unknown[base + from] || !(screen.cells[base + from] == next[base + c])) ++mismatches;
  }
  return mismatches;
}

// The shift within the row that saves the most cells, or 0. Only cells
// known to be shown can be moved into place: a row with none (a cleared
// or forgotten screen) has nothing to shift.
int BestShift(const ShownScreen& screen, const ScreenCells& next, int row, int first, int last) {
  if (last - first < kShiftCost || !screen.RowAnyKnown(row)) return 0;
  int best = MismatchesAfterShift(screen, next, row, first, 0);
  int bestShift = 0;
  for (int k = 1; k <= kMaxShift && k <= last - first; ++k) {
    for (int shift : {k, -k}) {
      int cost = MismatchesAfterShift(screen, next, row, first, shift, best - kShiftCost) + kShiftCost;
      if (cost < best) {
        best = cost;
        bestShift = shift;
      }
    }
  }
  return bestShift;
}

}  // namespace

bool ScrollFillsBlanks(const DiffOptions& options, std::uint8_t fill) {
  return options.scrollFillsBlanks && !LookOf(fill, options.depth).reverse;
}

bool ShownScreen::Matches(const ScreenCells& next) const {
  static_assert(sizeof(Cell) == 2, "cells compare as bytes");
  return unknown.none() && std::memcmp(cells.data(), next.data(), sizeof next) == 0;
}

bool ShownScreen::RowMatches(const ScreenCells& next, int row) const {
  for (int i = Index(1, row); i <= Index(kScreenColumns, row); ++i)
    if (!Shows(*this, next, i)) return false;
  return true;
}

bool ShownScreen::RowAnyKnown(int row) const {
  for (int i = Index(1, row); i <= Index(kScreenColumns, row); ++i)
    if (!unknown[i]) return true;
  return false;
}

bool ShownScreen::RowKnown(int row) const {
  for (int i = Index(1, row); i <= Index(kScreenColumns, row); ++i)
    if (unknown[i]) return false;
  return true;
}

void ApplyScroll(ShownScreen& screen, int top, int bottom, int lines, std::uint8_t fill, bool fillsBlanks) {
  int height = bottom - top + 1;
  int n = std::min(std::abs(lines), height);
  if (lines > 0) {
    for (int row = top; row <= bottom - n; ++row)
      for (int column = 1; column <= kScreenColumns; ++column)
        CopyCell(screen, Index(column, row), Index(column, row + n));
  } else {
    for (int row = bottom; row >= top + n; --row)
      for (int column = 1; column <= kScreenColumns; ++column)
        CopyCell(screen, Index(column, row), Index(column, row - n));
  }
  int firstFree = lines > 0 ? bottom - n + 1 : top;
  for (int row = firstFree; row < firstFree + n; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      screen.cells[Index(column, row)] = Cell{' ', fill};
      screen.unknown[Index(column, row)] = !fillsBlanks;
    }
  }
}

void ApplyShift(ShownScreen& screen, int row, int column, int count, std::uint8_t fill, bool fillsBlanks) {
  int base = Index(1, row);
  int first = column - 1;
  auto cameIn = [&](int c) {
    screen.cells[base + c] = Cell{' ', fill};
    screen.unknown[base + c] = !fillsBlanks;
  };
  if (count > 0) {
    for (int c = kScreenColumns - 1; c >= first + count; --c) CopyCell(screen, base + c, base + c - count);
    for (int c = first; c < std::min(first + count, kScreenColumns); ++c) cameIn(c);
  } else {
    int k = -count;
    for (int c = first; c < kScreenColumns - k; ++c) CopyCell(screen, base + c, base + c + k);
    for (int c = std::max(first, kScreenColumns - k); c < kScreenColumns; ++c) cameIn(c);
  }
}

void DiffFrames(const ShownScreen& shown, const ScreenCells& next, std::span<const ScrollRecord> scrolls,
                const DiffOptions& options, int cursorColumn, int cursorRow, CursorLook look,
                FrameSink& sink) {
  ShownScreen work = shown;
  // A scroll is shown as a scroll when it leaves fewer cells to write.
  for (const ScrollRecord& scroll : scrolls) {
    if (scroll.left != 1 || scroll.right != kScreenColumns) continue;  // terminals scroll whole rows
    if (std::abs(scroll.lines) > scroll.bottom - scroll.top) continue;  // nothing of the rows stays
    ShownScreen trial = work;
    ApplyScroll(trial, scroll.top, scroll.bottom, scroll.lines, scroll.fill, ScrollFillsBlanks(options, scroll.fill));
    if (Mismatches(trial, next, scroll.top, scroll.bottom, options.repeatsCells) + kScrollCost <
        Mismatches(work, next, scroll.top, scroll.bottom, options.repeatsCells)) {
      sink.Scroll(scroll.top, scroll.bottom, scroll.lines, scroll.fill);
      work = trial;
    }
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    int base = Index(1, row);
    int first = 0;
    while (first < kScreenColumns && Shows(work, next, base + first)) ++first;
    if (first == kScreenColumns) continue;
    if (options.shiftCells) {
      int last = kScreenColumns - 1;
      while (Shows(work, next, base + last)) --last;
      if (int shift = BestShift(work, next, row, first, last); shift != 0) {
        // The blanks that come in take the attribute the row's cells there will have.
        std::uint8_t fill = next[shift > 0 ? base + first : base + kScreenColumns - 1].attribute;
        sink.Shift(row, first + 1, shift, fill);
        ApplyShift(work, row, first + 1, shift, fill, ScrollFillsBlanks(options, fill));
      }
    }
    for (int c = first; c < kScreenColumns;) {
      if (Shows(work, next, base + c)) {
        ++c;
        continue;
      }
      int start = c;
      while (c < kScreenColumns && !Shows(work, next, base + c)) ++c;
      sink.Write(row, start + 1, c - start);
    }
  }
  sink.Cursor(std::clamp(cursorColumn, 1, kScreenColumns), std::clamp(cursorRow, 1, kScreenRows), look);
}

}  // namespace pc
