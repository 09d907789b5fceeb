#include "ansi_screen.h"

#include <algorithm>

#include "pc/charset.h"

namespace pc {

AnsiScreen::AnsiScreen(int columns, int rows, bool backgroundErase, bool newlineReturns, bool repeats)
    : columns_(columns), rows_(rows), backgroundErase_(backgroundErase), newlineReturns_(newlineReturns),
      repeats_(repeats),
      cells_(static_cast<std::size_t>(columns * rows)), bottom_(rows) {}

AnsiScreen::Glyph AnsiScreen::Blank() const {
  Glyph blank;
  if (backgroundErase_) blank.pen.background = pen_.background;
  return blank;
}

std::vector<int> AnsiScreen::Numbers(std::string_view parameters) const {
  std::vector<int> numbers{0};
  for (char c : parameters) {
    if (c == ';')
      numbers.push_back(0);
    else
      numbers.back() = numbers.back() * 10 + (c - '0');
  }
  return numbers;
}

void AnsiScreen::ScrollRegion(int lines) {
  for (int step = 0; step < std::abs(lines); ++step) {
    if (lines > 0) {
      for (int r = top_; r < bottom_; ++r)
        std::copy_n(&cells_[r * columns_], columns_, &cells_[(r - 1) * columns_]);
      std::fill_n(&cells_[(bottom_ - 1) * columns_], columns_, Blank());
    } else {
      for (int r = bottom_; r > top_; --r)
        std::copy_n(&cells_[(r - 2) * columns_], columns_, &cells_[(r - 1) * columns_]);
      std::fill_n(&cells_[(top_ - 1) * columns_], columns_, Blank());
    }
  }
}

void AnsiScreen::Print(char32_t character) {
  if (wrapPending_) {
    column_ = 1;
    if (row_ == bottom_) ScrollRegion(1);
    else if (row_ < rows_) ++row_;
    wrapPending_ = false;
  }
  cells_[(row_ - 1) * columns_ + (column_ - 1)] = Glyph{character, pen_};
  lastPrinted_ = character;
  if (column_ == columns_) wrapPending_ = true;
  else ++column_;
}

void AnsiScreen::Csi(std::string_view parameters, char final) {
  std::vector<int> n = Numbers(parameters);
  int first = n[0] == 0 ? 1 : n[0];
  // As tmux: only an ASCII character just printed is repeated.
  if (final == 'b' && repeats_ && lastPrinted_ != 0 && lastPrinted_ < 0x80) {
    char32_t character = lastPrinted_;
    for (int i = 0; i < first; ++i) Print(character);
    return;
  }
  lastPrinted_ = 0;
  wrapPending_ = false;
  Glyph* row = &cells_[(row_ - 1) * columns_];
  switch (final) {
    case 'H':
      row_ = std::clamp(first, 1, rows_);
      column_ = std::clamp(n.size() > 1 && n[1] != 0 ? n[1] : 1, 1, columns_);
      break;
    case 'A': row_ = std::max(row_ >= top_ ? top_ : 1, row_ - first); break;
    case 'B': row_ = std::min(row_ <= bottom_ ? bottom_ : rows_, row_ + first); break;
    case 'C': column_ = std::min(columns_, column_ + first); break;
    case 'D': column_ = std::max(1, column_ - first); break;
    case 'G': column_ = std::clamp(first, 1, columns_); break;
    case 'K': std::fill(row + column_ - 1, row + columns_, Blank()); break;
    case 'J': std::fill(cells_.begin(), cells_.end(), Blank()); break;
    case '@':
      std::copy_backward(row + column_ - 1, row + columns_ - std::min(first, columns_ - column_ + 1), row + columns_);
      std::fill_n(row + column_ - 1, std::min(first, columns_ - column_ + 1), Blank());
      break;
    case 'P': {
      int k = std::min(first, columns_ - column_ + 1);
      std::copy(row + column_ - 1 + k, row + columns_, row + column_ - 1);
      std::fill(row + columns_ - k, row + columns_, Blank());
      break;
    }
    case 'S': ScrollRegion(first); break;
    case 'T': ScrollRegion(-first); break;
    case 'r':
      top_ = n[0] == 0 ? 1 : n[0];
      bottom_ = n.size() > 1 && n[1] != 0 ? n[1] : rows_;
      row_ = column_ = 1;
      break;
    case 'm':
      for (int p : n) {
        if (p == 0) pen_ = Pen{};
        else if (p == 1) pen_.bold = true;
        else if (p == 22) pen_.bold = false;
        else if (p == 5) pen_.blink = true;
        else if (p == 25) pen_.blink = false;
        else if (p == 7) pen_.reverse = true;
        else if (p == 27) pen_.reverse = false;
        else if (p >= 30 && p <= 37) pen_.foreground = p - 30;
        else if (p >= 90 && p <= 97) pen_.foreground = p - 82;
        else if (p == 39) pen_.foreground = -1;
        else if (p >= 40 && p <= 47) pen_.background = p - 40;
        else if (p >= 100 && p <= 107) pen_.background = p - 92;
        else if (p == 49) pen_.background = -1;
        else error_ = "SGR " + std::to_string(p);
      }
      break;
    default: error_ = std::string("CSI ") + std::string(parameters) + final;
  }
}

bool AnsiScreen::Run(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && error_.empty()) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b) {
      if (i + 1 >= bytes.size()) {
        error_ = "lone ESC";
        break;
      }
      char next = bytes[i + 1];
      i += 2;
      if (next != '[') lastPrinted_ = 0;
      if (next == '[') {
        std::size_t start = i;
        bool isPrivate = i < bytes.size() && bytes[i] == '?';
        while (i < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ';' || bytes[i] == '?'))
          ++i;
        if (i >= bytes.size()) {
          error_ = "cut CSI";
          break;
        }
        char final = bytes[i++];
        if (isPrivate) continue;  // modes (cursor visibility): nothing on the grid
        Csi(bytes.substr(start, i - 1 - start), final);
      } else if (next == '7') {
        savedColumn_ = column_;
        savedRow_ = row_;
        savedPen_ = pen_;
      } else if (next == '8') {
        column_ = savedColumn_;
        row_ = savedRow_;
        pen_ = savedPen_;
        wrapPending_ = false;
      } else if (next == 'D' || next == 'M') {
        wrapPending_ = false;
        int margin = next == 'D' ? bottom_ : top_;
        if (row_ == margin) ScrollRegion(next == 'D' ? 1 : -1);
        else row_ += next == 'D' ? (row_ < rows_ ? 1 : 0) : (row_ > 1 ? -1 : 0);
      } else {
        error_ = std::string("ESC ") + next;
      }
      continue;
    }
    if (b == '\r') {
      lastPrinted_ = 0;
      column_ = 1;
      wrapPending_ = false;
      ++i;
      continue;
    }
    if (b == '\n') {
      lastPrinted_ = 0;
      wrapPending_ = false;
      if (newlineReturns_) column_ = 1;
      if (row_ == bottom_) ScrollRegion(1);
      else if (row_ < rows_) ++row_;
      ++i;
      continue;
    }
    if (b == '\b') {
      lastPrinted_ = 0;
      wrapPending_ = false;
      column_ = std::max(1, column_ - 1);
      ++i;
      continue;
    }
    if (b < 0x20) {
      error_ = "control " + std::to_string(b);
      break;
    }
    // One UTF-8 character.
    int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::string one(bytes.substr(i, static_cast<std::size_t>(length)));
    std::string pc = Utf8ToPc(one);
    Print(pc.size() == 1 ? PcToUnicode(static_cast<std::uint8_t>(pc[0])) : U'?');
    i += static_cast<std::size_t>(length);
  }
  return error_.empty();
}

std::string AnsiScreen::Outside() const {
  for (int row = 1; row <= rows_; ++row)
    for (int column = 1; column <= columns_; ++column)
      if ((row > kScreenRows || column > kScreenColumns) && !(At(column, row) == Glyph{}))
        return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ") is not blank";
  return {};
}

std::string AnsiScreen::Differences(const ScreenCells& frame, ColourDepth depth) const {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = frame[(row - 1) * kScreenColumns + (column - 1)];
      const Glyph& shown = At(column, row);
      Pen pen = PenOf(cell.attribute, depth);
      bool same = shown.character == PcToUnicode(cell.character) &&
                  (cell.character == ' ' ? shown.pen.background == pen.background && shown.pen.reverse == pen.reverse
                                         : shown.pen == pen);
      if (!same)
        return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ") shows U+" +
               std::to_string(static_cast<unsigned>(shown.character)) + " fg " +
               std::to_string(shown.pen.foreground) + " bg " + std::to_string(shown.pen.background) +
               ", the frame has " + std::to_string(cell.character) + " attribute " +
               std::to_string(cell.attribute);
    }
  }
  return {};
}

}  // namespace pc
