// The bytes that carry a frame's operations to an ANSI terminal, as few as
// it takes: each cursor move the shortest of the absolute and relative
// forms, colours set only where they change, blank row ends erased, rows
// scrolled inside a scroll region, and the cursor saved and restored
// around a detour when that is shorter. The state between frames is what
// the terminal is known to show (cursor, colours, scroll region).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/terminal/frame_diff.h"
#include "pc/terminal/host_cell_look.h"

namespace pc {

struct TerminalTraits {
  ColourDepth depth = ColourDepth::kSixteen;
  // Exactly 80 columns: a row may be erased to its end and cells inserted
  // or deleted (nothing past column 80 comes into sight).
  bool exactWidth = true;
  // Erased and scrolled-in cells take the current background colour.
  bool backgroundErase = true;
  // Repeats the character just written by a count (REP, CSI n b).
  bool repeatsCharacter = false;
  // Scroll up and down by a count (SU, SD) inside the region.
  bool scrollByCount = true;
  // The terminal's output modes turn a line feed into CR LF.
  bool newlineAddsReturn = false;
  // Cursor looks: hidden, a visible underline, a visible block.
  std::string hideCursor = "\x1b[?25l";
  std::string showUnderline = "\x1b[?25h";
  std::string showBlock = "\x1b[?25h";
};

// The graphic rendition of a cell: ANSI colours (-1: none), bold, reverse, blink.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

Pen PenOf(std::uint8_t attribute, ColourDepth depth);

struct TerminalState {
  bool cursorKnown = false;
  int column = 0;
  int row = 0;
  bool penKnown = false;
  Pen pen;
  int regionTop = 0;  // the scroll region; 0 while not known
  int regionBottom = 0;
  bool lookKnown = false;
  CursorLook look = CursorLook::kUnderline;
};

// The pens of the attributes met in a frame, each worked out once.
class PenCache {
 public:
  explicit PenCache(ColourDepth depth) : depth_(depth) {}
  const Pen& Of(std::uint8_t attribute) {
    if (!known_[attribute]) {
      pens_[attribute] = PenOf(attribute, depth_);
      known_.set(attribute);
    }
    return pens_[attribute];
  }

 private:
  ColourDepth depth_;
  std::array<Pen, 256> pens_{};
  std::bitset<256> known_;
};

class FrameEncoder : public FrameSink {
 public:
  FrameEncoder(const TerminalTraits& traits, const ScreenCells& next)
      : traits_(traits), next_(next), pens_(traits.depth) {}

  void Scroll(int top, int bottom, int lines, std::uint8_t fill) override;
  void Shift(int row, int column, int count, std::uint8_t fill) override;
  void Write(int row, int column, int count) override;
  void Cursor(int column, int row, CursorLook look) override;

  // The bytes of the frame for a terminal in this state, which then
  // describes the terminal after them.
  std::string Finish(TerminalState& state) const;

 private:
  struct Op {
    enum class Kind { kScroll, kShift, kWrite } kind;
    int row;
    int column;  // kScroll: the bottom row
    int count;
    std::uint8_t fill;
    friend bool operator==(const Op&, const Op&) = default;
  };
  // Whether and when the cursor's place at the end of the frame is saved,
  // to come back to it by restoring.
  enum class Save { kNever, kWhenPassing, kFirst };
  // The bytes of the operations in this order; nothing once they reach
  // limit bytes (such an order cannot be the shortest).
  std::optional<std::string> Encode(const std::vector<Op>& ops, Save save, TerminalState& state,
                                    std::size_t limit) const;

  const TerminalTraits& traits_;
  const ScreenCells& next_;
  mutable PenCache pens_;  // shared by the trial encodings of Finish
  std::vector<Op> ops_;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  CursorLook look_ = CursorLook::kUnderline;
};

}  // namespace pc
