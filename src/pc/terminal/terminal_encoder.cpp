#include "pc/terminal/terminal_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "pc/charset.h"

namespace pc {

namespace {

std::string Csi(int n, char final) {  // ESC [ n final, the count left out when it is 1
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  return s + final;
}

// The smallest cell run worth erasing to the row's end instead of writing.
constexpr int kMinErase = 4;
// What setting the colours again costs a later frame, about.
constexpr std::size_t kPenChangeCost = 8;
// The widest gap between two runs of a row that is written over rather
// than moved across.
constexpr int kMaxGapWrite = 8;

// Writes the operations of one frame, keeping track of the terminal.
class Writer {
 public:
  Writer(const TerminalTraits& traits, const ScreenCells& next, PenCache& pens, TerminalState& state,
         int finalColumn, int finalRow)
      : traits_(traits), next_(next), pens_(pens), s_(state), finalColumn_(finalColumn), finalRow_(finalRow) {}

  std::string& Out() { return out_; }

  bool At(int column, int row) const { return s_.cursorKnown && s_.column == column && s_.row == row; }

  // The shortest way from (fromColumn, fromRow) to (column, row).
  std::string MoveStringFrom(int fromColumn, int fromRow, int column, int row) const {
    TerminalState from = s_;
    from.cursorKnown = true;
    from.column = fromColumn;
    from.row = fromRow;
    return MoveFrom(from, column, row);
  }

  // The shortest way from where the cursor is to (column, row).
  std::string MoveString(int column, int row) const { return MoveFrom(s_, column, row); }

  std::string MoveFrom(const TerminalState& s, int column, int row) const {
    std::string best = "\x1b[";
    if (row != 1) best += std::to_string(row);
    if (column != 1) {
      best += ';';
      best += std::to_string(column);
    }
    best += 'H';
    if (!s.cursorKnown) return best;
    auto consider = [&best](const std::string& candidate) {
      if (candidate.size() < best.size()) best = candidate;
    };
    std::string vertical;
    if (row > s.row) {
      // Moving down stops at the bottom margin unless the cursor is below it already.
      if (s.regionTop != 0 && (s.row > s.regionBottom || row <= s.regionBottom)) vertical = Csi(row - s.row, 'B');
      // A line feed (index) moves one row down anywhere but on the bottom margin, where it scrolls.
      if (row == s.row + 1 && s.regionTop != 0 && s.row != s.regionBottom && s.row < kScreenRows)
        vertical = "\x1b" "D";
      // From column 1 a line feed alone is enough whether or not the output
      // modes add a return to it.
      if (column == 1 && row == s.row + 1 && s.row < kScreenRows && s.regionBottom != 0 &&
          s.row != s.regionBottom)
        consider(traits_.newlineAddsReturn || s.column == 1 ? "\n" : "\r\n");
    } else if (row < s.row) {
      if (s.regionTop != 0 && (s.row < s.regionTop || row >= s.regionTop)) vertical = Csi(s.row - row, 'A');
      // A reverse index moves one row up anywhere but on the top margin, where it scrolls.
      if (row == s.row - 1 && s.regionTop != 0 && s.row != s.regionTop) vertical = "\x1b" "M";
    }
    if (row != s.row && vertical.empty()) return best;
    std::string horizontal;
    if (column != s.column) {
      horizontal = Csi(column, 'G');
      auto shorter = [&horizontal](const std::string& candidate) {
        if (candidate.size() < horizontal.size()) horizontal = candidate;
      };
      if (column == 1) shorter("\r");
      if (column < s.column) {
        shorter(Csi(s.column - column, 'D'));
        if (s.column - column <= 3) shorter(std::string(static_cast<std::size_t>(s.column - column), '\b'));
      } else {
        shorter(Csi(column - s.column, 'C'));
      }
    }
    consider(vertical + horizontal);
    return best;
  }

  void MoveTo(int column, int row) {
    if (At(column, row)) return;
    out_ += MoveString(column, row);
    s_.cursorKnown = true;
    s_.column = column;
    s_.row = row;
  }

  std::string PenString(const Pen& pen) const {
    if (s_.penKnown && s_.pen == pen) return {};
    Pen from = s_.penKnown ? s_.pen : Pen{};
    std::string params = s_.penKnown ? "" : "0";
    auto add = [&params](const std::string& p) {
      if (!params.empty()) params += ';';
      params += p;
    };
    auto flag = [&add](bool was, bool is, const char* on, const char* off) {
      if (was != is) add(is ? on : off);
    };
    flag(from.bold, pen.bold, "1", "22");
    flag(from.blink, pen.blink, "5", "25");
    flag(from.reverse, pen.reverse, "7", "27");
    if (pen.foreground != from.foreground)
      add(pen.foreground < 0 ? "39" : std::to_string(pen.foreground < 8 ? 30 + pen.foreground : 82 + pen.foreground));
    if (pen.background != from.background)
      add(pen.background < 0 ? "49" : std::to_string(pen.background < 8 ? 40 + pen.background : 92 + pen.background));
    params.insert(0, "\x1b[");
    params += 'm';
    return params;
  }

  void SetPen(const Pen& pen) {
    if (s_.penKnown && s_.pen == pen) return;
    out_ += PenString(pen);
    s_.pen = pen;
    s_.penKnown = true;
  }

  void Region(int top, int bottom) {
    if (s_.regionTop == top && s_.regionBottom == bottom) return;
    out_ += "\x1b[";
    out_ += std::to_string(top);
    out_ += ';';
    out_ += std::to_string(bottom);
    out_ += 'r';
    s_.regionTop = top;
    s_.regionBottom = bottom;
    s_.cursorKnown = false;  // setting the region homes the cursor
  }

  void Scroll(int top, int bottom, int lines, std::uint8_t fill) {
    Region(top, bottom);
    // Past column 80 the rows that come in must stay in the default colours;
    // on a terminal exactly 80 wide that does not erase in colour they are
    // written whole afterwards, in whatever colours the pen has now.
    if (FillsWithPen()) SetPen(pens_.Of(fill));
    else if (!traits_.exactWidth) SetPen(Pen{});
    int n = std::abs(lines);
    int margin = lines > 0 ? bottom : top;
    // Line by line at the margin (the cursor stays on it), or by a count
    // (the cursor stays where it is); each with the way to the cursor's
    // place at the end of the frame, when it ends on that row.
    int column = finalRow_ == margin ? finalColumn_ : s_.cursorKnown ? s_.column : 1;
    std::string byLines = MoveString(column, margin) + std::string(2 * static_cast<std::size_t>(n), ' ');
    std::size_t byLinesCost = byLines.size() + MoveStringFrom(column, margin, finalColumn_, finalRow_).size();
    std::string byCount = Csi(n, lines > 0 ? 'S' : 'T');
    std::size_t byCountCost =
        byCount.size() + (s_.cursorKnown ? MoveStringFrom(s_.column, s_.row, finalColumn_, finalRow_) : MoveString(finalColumn_, finalRow_)).size();
    if (traits_.scrollByCount && byCountCost < byLinesCost) {
      out_ += byCount;
    } else {
      MoveTo(column, margin);
      for (int i = 0; i < n; ++i) out_ += lines > 0 ? "\x1b" "D" : "\x1b" "M";
    }
  }

  void Shift(int row, int column, int count, std::uint8_t fill) {
    MoveTo(column, row);
    if (FillsWithPen()) SetPen(pens_.Of(fill));
    out_ += count > 0 ? Csi(count, '@') : Csi(-count, 'P');
  }

  void Write(int row, int column, int count) {
    int last = column + count - 1;
    int blankFrom = BlankRunStart(row);
    if (row == erasedRow_ && column >= erasedFrom_) return;
    // Standing in the blank end of the row already: erase from here.
    if (s_.cursorKnown && s_.row == row && s_.column >= blankFrom && s_.column < column &&
        kScreenColumns - s_.column + 1 >= kMinErase)
      column = s_.column;
    else
      GapWrite(row, column);
    MoveTo(column, row);
    for (int c = column; c <= last; ++c) {
      const Cell& cell = next_[(row - 1) * kScreenColumns + (c - 1)];
      if (c >= blankFrom && kScreenColumns - c + 1 >= kMinErase) {
        SetPen(pens_.Of(cell.attribute));
        out_ += "\x1b[K";
        erasedRow_ = row;
        erasedFrom_ = c;
        return;
      }
      Put(cell);
      c += Repeat(cell, row, c, last);
    }
  }

  // After the cell at column c was written, the same cells that follow it
  // up to column last by one REP, where that is shorter; how many. Only a
  // printable ASCII character: tmux repeats nothing else.
  int Repeat(const Cell& cell, int row, int c, int last) {
    if (!traits_.repeatsCharacter || cell.character < 0x20 || cell.character > 0x7E) return 0;
    const Cell* cells = &next_[(row - 1) * kScreenColumns];
    int n = 0;
    while (c + n < last && cells[c + n] == cell) ++n;  // cells[c + n] is column c + n + 1
    std::string repeat = Csi(n, 'b');
    if (n == 0 || repeat.size() >= static_cast<std::size_t>(n)) return 0;
    out_ += repeat;
    s_.column += n;
    if (s_.column > kScreenColumns) s_.cursorKnown = false;
    return n;
  }

  // Before a move along the row: the cells between, already shown, are
  // written again when that is shorter than the move.
  void GapWrite(int row, int column) {
    if (!s_.cursorKnown || s_.row != row || column <= s_.column || column - s_.column > kMaxGapWrite) return;
    std::string gap;
    for (int c = s_.column; c < column; ++c) {
      const Cell& cell = next_[(row - 1) * kScreenColumns + (c - 1)];
      if (!s_.penKnown || !(pens_.Of(cell.attribute) == s_.pen)) return;
      AppendUtf8(gap, PcToUnicode(cell.character));
    }
    if (gap.size() >= MoveString(column, row).size()) return;
    out_ += gap;
    s_.column = column;
  }

  void Put(const Cell& cell) {
    SetPen(pens_.Of(cell.attribute));
    AppendUtf8(out_, PcToUnicode(cell.character));
    // Past the last column the cursor waits to wrap: where it is, is not known.
    if (++s_.column > kScreenColumns) s_.cursorKnown = false;
  }

  void SaveCursor() {
    out_ += "\x1b" "7";
    saved_ = true;
    savedState_ = s_;
  }

  // Ends the frame with the cursor in place and of its look.
  void Cursor(int column, int row, CursorLook look) {
    if (look != CursorLook::kHidden && !At(column, row)) {
      std::string move = MoveString(column, row);
      if (saved_ && savedState_.column == column && savedState_.row == row && move.size() > 2) {
        out_ += "\x1b" "8";  // also brings back the colours of the moment it was saved
        s_.cursorKnown = true;
        s_.column = column;
        s_.row = row;
        s_.penKnown = savedState_.penKnown;
        s_.pen = savedState_.pen;
      } else {
        MoveTo(column, row);
      }
    }
    if (!s_.lookKnown || s_.look != look) {
      out_ += look == CursorLook::kHidden  ? traits_.hideCursor
              : look == CursorLook::kBlock ? traits_.showBlock
                                           : traits_.showUnderline;
      s_.lookKnown = true;
      s_.look = look;
    }
  }

 private:

  // Cells that scrolls and shifts bring in take the current background,
  // and nothing past column 80 comes into sight.
  bool FillsWithPen() const { return traits_.backgroundErase && traits_.exactWidth; }

  // The first column from which the row of the frame holds only blanks of
  // one attribute that erasing can give (past 80: none).
  int BlankRunStart(int row) const {
    if (!traits_.exactWidth || !traits_.backgroundErase) return kScreenColumns + 1;
    const Cell* cells = &next_[(row - 1) * kScreenColumns];
    const Cell& lastCell = cells[kScreenColumns - 1];
    if (lastCell.character != ' ' || pens_.Of(lastCell.attribute).reverse) return kScreenColumns + 1;
    int c = kScreenColumns;
    while (c > 1 && cells[c - 2] == lastCell) --c;
    return c;
  }

  const TerminalTraits& traits_;
  const ScreenCells& next_;
  PenCache& pens_;
  TerminalState& s_;
  int finalColumn_;
  int finalRow_;
  std::string out_;
  bool saved_ = false;
  TerminalState savedState_;
  int erasedRow_ = 0;
  int erasedFrom_ = kScreenColumns + 1;
};

}  // namespace

Pen PenOf(std::uint8_t attribute, ColourDepth depth) {
  CellLook look = LookOf(attribute, depth);
  Pen pen;
  pen.bold = look.bold;
  pen.reverse = look.reverse;
  pen.blink = look.blink;
  if (depth != ColourDepth::kNone) {
    PairColours colours = ColoursOfPair(depth, look.pair);
    pen.foreground = colours.foreground;
    pen.background = colours.background;
  }
  return pen;
}

void FrameEncoder::Scroll(int top, int bottom, int lines, std::uint8_t fill) {
  ops_.push_back({Op::Kind::kScroll, top, bottom, lines, fill});
}

void FrameEncoder::Shift(int row, int column, int count, std::uint8_t fill) {
  ops_.push_back({Op::Kind::kShift, row, column, count, fill});
}

void FrameEncoder::Write(int row, int column, int count) { ops_.push_back({Op::Kind::kWrite, row, column, count, 0}); }

void FrameEncoder::Cursor(int column, int row, CursorLook look) {
  cursorColumn_ = column;
  cursorRow_ = row;
  look_ = look;
}

std::optional<std::string> FrameEncoder::Encode(const std::vector<Op>& ops, Save save, TerminalState& state,
                                                std::size_t limit) const {
  Writer writer(traits_, next_, pens_, state, cursorColumn_, cursorRow_);
  bool saved = false;
  if (save == Save::kFirst && look_ != CursorLook::kHidden && !ops.empty()) {
    writer.MoveTo(cursorColumn_, cursorRow_);
    writer.SaveCursor();
    saved = true;
  }
  for (const Op& op : ops) {
    if (save == Save::kWhenPassing && !saved && look_ != CursorLook::kHidden && writer.At(cursorColumn_, cursorRow_) &&
        op.kind != Op::Kind::kScroll) {
      writer.SaveCursor();
      saved = true;
    }
    switch (op.kind) {
      case Op::Kind::kScroll: writer.Scroll(op.row, op.column, op.count, op.fill); break;
      case Op::Kind::kShift: writer.Shift(op.row, op.column, op.count, op.fill); break;
      case Op::Kind::kWrite: writer.Write(op.row, op.column, op.count); break;
    }
    if (writer.Out().size() >= limit) return std::nullopt;
  }
  writer.Cursor(cursorColumn_, cursorRow_, look_);
  return writer.Out();
}

std::string FrameEncoder::Finish(TerminalState& state) const {
  // The rows may be written in any order after the scrolls: first as the
  // diff gave them, or starting with the row the cursor is on now, or with
  // the row it ends on; each without saving the cursor's place at the end,
  // saving it when the cursor passes there, or going there first to save
  // it. The shortest wins.
  std::vector<std::vector<Op>> orders = {ops_};
  auto rowFirst = [this](int row) {
    std::vector<Op> order;
    for (const Op& op : ops_)
      if (op.kind == Op::Kind::kScroll) order.push_back(op);
    for (const Op& op : ops_)
      if (op.kind != Op::Kind::kScroll && op.row == row) order.push_back(op);
    for (const Op& op : ops_)
      if (op.kind != Op::Kind::kScroll && op.row != row) order.push_back(op);
    return order;
  };
  // An order met already gives the same bytes again.
  auto addOrder = [&orders](std::vector<Op> order) {
    if (std::find(orders.begin(), orders.end(), order) == orders.end()) orders.push_back(std::move(order));
  };
  if (state.cursorKnown) addOrder(rowFirst(state.row));
  addOrder(rowFirst(cursorRow_));
  // A frame that ends in the colours of the cell under the cursor (where
  // typing goes on) is worth a few bytes: the next frame need not set them.
  const Pen cursorPen = pens_.Of(next_[(cursorRow_ - 1) * kScreenColumns + (cursorColumn_ - 1)].attribute);
  auto cost = [&cursorPen](const std::string& bytes, const TerminalState& after) {
    return bytes.size() + (after.penKnown && after.pen == cursorPen ? 0 : kPenChangeCost);
  };
  std::string best;
  TerminalState bestState;
  bool first = true;
  for (const std::vector<Op>& order : orders) {
    for (Save save : {Save::kNever, Save::kWhenPassing, Save::kFirst}) {
      TerminalState trial = state;
      // A trial as long as the best one's cost cannot cost less.
      const std::size_t limit = first ? std::string::npos : cost(best, bestState);
      std::optional<std::string> bytes = Encode(order, save, trial, limit);
      if (bytes && (first || cost(*bytes, trial) < cost(best, bestState))) {
        best = std::move(*bytes);
        bestState = trial;
        first = false;
      }
    }
  }
  state = bestState;
  return best;
}

}  // namespace pc
