#include <algorithm>
#include <array>
#include <vector>

#include "editor/commands/block_editing.h"
#include "editor/commands/block_surgery.h"
#include "editor/store/block_markers.h"
#include "editor/store/line_edit.h"
#include "editor/store/message_numbers.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

// The block lies on the cursor line: its characters and those between it
// and the cursor change places, markers following their characters.
bool MoveWithinLine(EditorState& ed, TextLine& line, int c) {
  const int b = ed.blockBegin.column;
  const int e = ed.blockEnd.column;
  const int count = e - b;
  const int span = std::max({static_cast<int>(line.capacity()), c - 1, e - 1});
  // New position of the character at old position i.
  auto moved = [&](int i) {
    if (c < b) {
      if (i >= b && i < e) return c + (i - b);
      if (i >= c && i < b) return i + count;
    } else {
      if (i >= b && i < e) return i + (c - e);
      if (i >= e && i < c) return i - count;
    }
    return i;
  };
  std::vector<std::uint8_t> rebuilt(static_cast<std::size_t>(span) + 1, kBlank);
  for (int i = 1; i <= span; ++i) rebuilt[moved(i)] = line.CharAt(i);
  int length = span;
  while (length > 0 && rebuilt[length] == kBlank) --length;
  MemoryReserveScope reserve(ed, kMoveBlockReserve);
  if (!EnsureRoom(ed, line, length)) return false;
  for (int i = 1; i <= line.capacity(); ++i) line.text[i] = i <= span ? rebuilt[i] : kBlank;
  if (TestLineFlag(line, LineHasMarker)) {
    for (TextPosition& marker : ed.markers) {
      if (marker.line == &line) marker.column = ClampColumn(moved(marker.column));
    }
  }
  if (c < b) {
    ed.blockBegin.column = static_cast<Column>(c);
    ed.blockEnd.column = static_cast<Column>(c + count);
  } else {
    ed.blockBegin.column = static_cast<Column>(b + c - e);
    ed.blockEnd.column = static_cast<Column>(c);
  }
  return true;
}

// One join of the move: right (left's following line once relinked) placed
// after position column of left.
struct Join {
  TextLine* left;
  TextLine* right;
  int column;
};

// The block spans lines or lies on another line than the cursor. Three
// splits cut out the block and open the cursor line; the block's lines are
// relinked after the cursor line's head and the cut edges are joined. Every
// split, the line rule of every join and the room the joins need are
// settled first; a refusal takes the splits back.
bool MoveAcrossLines(EditorState& ed, TextLine& l, int c) {
  TextLine* const b = ed.blockBegin.line;
  TextLine* const e = ed.blockEnd.line;
  const int bc = ed.blockBegin.column;
  const int ec = ed.blockEnd.column;
  const bool oneLine = b == e;
  const bool onBegin = &l == b;  // the cursor before the block on its first line
  const bool onEnd = &l == e;    // the cursor after the block on its last line

  MemoryReserveScope reserve(ed, kMoveBlockReserve);
  SplitLog splits;
  // Where two splits fall on one line, the larger column goes first.
  TextLine* cursorTail = nullptr;
  if (onEnd && (cursorTail = splits.Split(ed, l, c)) == nullptr) return false;
  TextLine* endTail = splits.Split(ed, *e, ec);
  TextLine* first = endTail != nullptr ? splits.Split(ed, *b, bc) : nullptr;
  if (first != nullptr && !onEnd) cursorTail = splits.Split(ed, l, c);
  if (endTail == nullptr || first == nullptr || cursorTail == nullptr) {
    splits.TakeBack(ed);
    return false;
  }
  TextLine* const last = oneLine ? first : e;
  // The piece left of the cut at the block begin, and the piece after which
  // the block goes, with how many positions each holds.
  TextLine* const beginHead = onBegin ? cursorTail : b;
  const int beginWidth = onBegin ? bc - c : bc - 1;
  TextLine* const cursorHead = onEnd ? endTail : &l;
  const int cursorWidth = onEnd ? c - ec : c - 1;
  const int lastWidth = oneLine ? ec - bc : ec - 1;

  // The joins in an order in which each left piece is still whole.
  std::array<Join, 3> joins;
  if (onBegin) {
    joins = {Join{beginHead, endTail, beginWidth}, Join{last, cursorTail, lastWidth},
             Join{cursorHead, first, cursorWidth}};
  } else {
    joins = {Join{last, cursorTail, lastWidth}, Join{cursorHead, first, cursorWidth},
             Join{beginHead, endTail, beginWidth}};
  }
  // Each join's need, from the lengths the pieces will have by then.
  std::array<std::pair<const TextLine*, int>, 6> lengths{};
  int known = 0;
  auto lengthOf = [&](const TextLine* piece) {
    for (int i = 0; i < known; ++i) {
      if (lengths[i].first == piece) return lengths[i].second;
    }
    return static_cast<int>(LineLength(*piece));
  };
  std::array<int, 3> needs{};
  for (int i = 0; i < 3; ++i) {
    const Join& j = joins[i];
    needs[i] = JoinedNeed(j.column, lengthOf(j.right));
    lengths[known++] = {j.left, needs[i] > 0 ? needs[i] : lengthOf(j.left)};
    if (!LineRuleAllows(*j.left, needs[i])) {
      splits.TakeBack(ed);
      ed.ReportError(kMessageLineTooLong);
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (!EnsureRoom(ed, *joins[i].left, needs[i])) {
      splits.TakeBack(ed);
      return false;
    }
  }

  // From here on nothing can be refused.
  if (EditWindow* shown = FindWindowShowingLine(ed, b)) {
    shown->modified = true;
    ParkWindowsOnBlockBegin(ed, *shown);
  }
  // Out from between the begin's head and the end's tail...
  beginHead->next = endTail;
  endTail->prev = beginHead;
  // ...and in after the cursor's head.
  TextLine* const after = cursorHead->next;
  cursorHead->next = first;
  first->prev = cursorHead;
  last->next = after;
  if (after != nullptr) after->prev = last;
  NoteLineListChanged(ed);
  for (const Join& j : joins) AppendGrownNextLine(ed, *j.left, j.column);

  if (onEnd) {
    ed.blockBegin = {b, static_cast<Column>(bc + c - ec)};
  } else {
    ed.blockBegin = {&l, static_cast<Column>(c)};
  }
  if (oneLine) {
    ed.blockEnd = {&l, static_cast<Column>(c + ec - bc)};
  } else {
    ed.blockEnd = {e, static_cast<Column>(ec)};
  }
  return true;
}

}  // namespace

void MoveBlock(EditorState& ed) { PlaceBlockAtCursor(ed, false, MoveWithinLine, MoveAcrossLines); }

}  // namespace editor
