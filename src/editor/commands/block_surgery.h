// Helpers shared by Copy, Move and Delete block: the memory reserve each
// runs under, splits that can be taken back, and joins whose room is made
// before the text changes, so that a refusal leaves everything as it was.
#pragma once

#include <array>
#include <cstdint>

#include "editor/store/editor_state.h"

namespace editor {

inline constexpr std::uint16_t kCopyBlockReserve = 4264;
inline constexpr std::uint16_t kMoveBlockReserve = 3472;
inline constexpr std::uint16_t kDeleteBlockReserve = 3736;

// Sets memoryReserve for the time a block command runs and puts the normal
// value back on every way out.
class MemoryReserveScope {
 public:
  MemoryReserveScope(EditorState& ed, std::uint16_t reserve) : ed_(ed) { ed.memoryReserve = reserve; }
  ~MemoryReserveScope() { ed_.memoryReserve = kNormalMemoryReserve; }
  MemoryReserveScope(const MemoryReserveScope&) = delete;
  MemoryReserveScope& operator=(const MemoryReserveScope&) = delete;

 private:
  EditorState& ed_;
};

// The block copy, move and delete work on: defined, and its end reachable
// from its begin (so the walks from begin to end stay in one text).
bool UsableBlock(const EditorState& ed);

// The length of the characters at positions from to to of the line,
// counted from from (trailing blanks left out); 0 for an empty range.
int LengthWithin(const TextLine& line, int from, int to);

// The length a join gives: the joined line's characters placed after
// position column, or nothing when the joined line is blank.
inline int JoinedNeed(int column, int joinedLength) { return joinedLength > 0 ? column + joinedLength : 0; }

// Could the line come to hold position need by the line rule: it already
// does, or need is within the longest line request.
bool LineRuleAllows(const TextLine& line, int need);

// The line holds position need, growing it if it must (message 41 or 35
// and false when that is refused).
bool EnsureRoom(EditorState& ed, TextLine& line, int need);

// Joins the following line after position column of line, growing line
// first; false (message shown, nothing changed) when that is refused.
bool JoinNext(EditorState& ed, TextLine& line, int column);

// Up to three splits that can be taken back in reverse order, each tail
// joined back where it came from (which needs no memory: the head's buffer
// held those characters before).
class SplitLog {
 public:
  // The new line after the split, or nil (message 35 shown).
  TextLine* Split(EditorState& ed, TextLine& line, int column);
  void TakeBack(EditorState& ed);

 private:
  struct Made {
    TextLine* head;
    int column;
  };
  std::array<Made, 3> made_{};
  int count_ = 0;
};

// After a copy or a move: the current window is modified, the cursor goes
// to the block begin (where the text was put) and the block is shown.
void FinishBlockCommand(EditorState& ed);

// Puts the block at the cursor column of the cursor line; false when
// refused (message shown, nothing changed).
using BlockPlacing = bool (*)(EditorState& ed, TextLine& cursorLine, int column);

// The one way into copy and move: nothing without a usable block or with
// the cursor in it (strictly inside for a copy, on its ends too for a
// move); then the form for a block on the cursor line or the one for the
// rest, and FinishBlockCommand when it was done.
void PlaceBlockAtCursor(EditorState& ed, bool strictly, BlockPlacing withinLine, BlockPlacing acrossLines);

}  // namespace editor
