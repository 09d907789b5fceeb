/*
 * Keeps the block ends and markers as line pointers with columns, next to flags on the lines
 * themselves that painting reads. Setting an end, hiding or dropping the block clears LineInBlock
 * throughout the windows' texts; the flag is set here only when a split line hands it to its new
 * half. The shift and split functions must be told of each text change, or the stored columns and
 * pointers go stale. The end column is exclusive throughout, which decides how ties at a boundary
 * are settled.
 */
#include "editor/store/block_markers.h"

#include <algorithm>

#include "editor/store/line_memory.h"
#include "editor/store/window_list.h"
#include "editor/store/word_characters.h"

namespace editor {
namespace {

// Any line of the text will do as the start: one walk runs from it to the last line, the other
// from its predecessor back to the first. A null start does nothing.
void ClearChainFlag(TextLine* top, std::uint8_t mask) {
  for (TextLine* p = top; p != nullptr; p = p->next) ClearLineFlag(*p, mask);
  for (TextLine* p = top != nullptr ? top->prev.get() : nullptr; p != nullptr; p = p->prev) {
    ClearLineFlag(*p, mask);
  }
}

// One end of the block at the current window's cursor.
void SetBlockMark(EditorState& ed, TextPosition& mark, TextPosition& other) {
  ClearBlockHighlight(ed);
  const EditWindow& w = *ed.currentWindow;
  mark.line = w.cursorLine;
  mark.column = w.cursorColumn;
  const int len = LineLength(*w.cursorLine);
  // The cursor may stand beyond the text: on a line of 5 characters a cursor at column 9 gives a
  // mark at 6.
  if (mark.column > len) mark.column = static_cast<Column>(len + 1);
  // A lone end makes no block, so it stays hidden until the other one is set.
  if (other.line == nullptr) {
    ed.blockHidden = true;
    return;
  }
  const bool valid = BlockValid(ed);
  ed.blockHidden = !valid;
  // The mark just set wins: a begin placed below the old end forgets that end.
  if (!valid) other = TextPosition{nullptr, 0};
}

}  // namespace

bool InBlock(const EditorState& ed, const TextLine* line, int column, bool strictly) {
  const TextLine* b = ed.blockBegin.line;
  const TextLine* e = ed.blockEnd.line;
  const int bc = ed.blockBegin.column;
  const int ec = ed.blockEnd.column;
  // Without an end there is no block to be inside.
  if (b == nullptr || e == nullptr || line == nullptr) return false;
  for (const TextLine* p = b; p != nullptr; p = p->next) {
    if (p == line) {
      // With bc 3 and ec 6 on one line, columns 4 and 5 are inside strictly, 3 to 6 otherwise.
      if (p == b && p == e) return (bc < column && column < ec) || (!strictly && (column == bc || column == ec));
      if (p == b) return column > bc || (!strictly && column == bc);
      if (p == e) return column < ec || (!strictly && column == ec);
      return true;
    }
    // The end line was passed without meeting the line, so it lies outside.
    if (p == e) return false;
  }
  return false;
}

bool BlockDefined(const EditorState& ed) {
  if (ed.blockBegin.line == nullptr || ed.blockEnd.line == nullptr || ed.blockHidden) return false;
  // Only the one-line case is checked for order; unlike BlockValid, no walk proves that the end
  // follows the begin.
  return !(ed.blockBegin.line == ed.blockEnd.line && ed.blockBegin.column >= ed.blockEnd.column);
}

bool BlockValid(const EditorState& ed) {
  const TextLine* b = ed.blockBegin.line;
  const TextLine* e = ed.blockEnd.line;
  if (b == nullptr || e == nullptr) return false;
  // An end above the begin, or in another text, is never met on this forward walk, which then runs
  // out and gives false.
  for (const TextLine* p = b; p != nullptr; p = p->next) {
    if (p == e) return !(b == e && ed.blockBegin.column >= ed.blockEnd.column);
  }
  return false;
}

void ClearBlockHighlight(EditorState& ed) {
  ForEachWindowFrom(ed.currentWindow, [](EditWindow& w) { ClearChainFlag(w.topLine, LineInBlock); });
}

void DropEmptyBlock(EditorState& ed) {
  if (ed.blockBegin.line != nullptr && ed.blockBegin.line == ed.blockEnd.line &&
      ed.blockBegin.column >= ed.blockEnd.column) {
    ed.blockBegin.line = nullptr;
    ed.blockEnd.line = nullptr;
    ClearBlockHighlight(ed);
  }
}

void ToggleBlockHidden(EditorState& ed) {
  if (ed.blockHidden) {
    ed.blockHidden = !BlockValid(ed);
  } else {
    ed.blockHidden = true;
    ClearBlockHighlight(ed);
  }
}

void SetBlockBegin(EditorState& ed) { SetBlockMark(ed, ed.blockBegin, ed.blockEnd); }
void SetBlockEnd(EditorState& ed) { SetBlockMark(ed, ed.blockEnd, ed.blockBegin); }

void MarkWordAsBlock(EditorState& ed) {
  TextLine* line = ed.currentWindow->cursorLine;
  const int len = LineLength(*line);
  if (len == 0) return;
  int c = std::max<int>(ed.currentWindow->cursorColumn, 1);
  // A cursor behind the text counts as being on the last character, so a word ending the line is
  // still found.
  if (c > len) c = len;
  if (IsWordCharacter(line->CharAt(c))) {
    while (c > 0 && IsWordCharacter(line->CharAt(c))) --c;
    // The loop stopped one column before the word. In "ab cde" with the cursor at 5 it stops at 3,
    // so the block begins at 4 and ends at 7, one past the last letter.
    ++c;
  } else {
    while (c <= len && !IsWordCharacter(line->CharAt(c))) ++c;
  }
  const int bc = c;
  while (c <= len && IsWordCharacter(line->CharAt(c))) ++c;
  ed.blockBegin = {line, static_cast<Column>(bc)};
  ed.blockEnd = {line, static_cast<Column>(c)};
  ClearBlockHighlight(ed);
  ed.blockHidden = false;
}

// The markers keep their positions while hidden; only the line flag changes, and PaintWindowLine
// draws no digits without it.
void ToggleMarkersHidden(EditorState& ed) {
  ed.markersHidden = !ed.markersHidden;
  for (TextPosition& marker : ed.markers) {
    if (marker.line == nullptr) continue;
    if (ed.markersHidden) {
      ClearLineFlag(*marker.line, LineHasMarker);
    } else {
      SetLineFlag(*marker.line, LineHasMarker);
    }
  }
}

void ShiftBlockColumns(EditorState& ed, const TextLine& line, Column column, Column delta) {
  // A removal stops an end at the cut: removing 5 characters at column 4 takes an end at 6 to 4,
  // not to 1.
  const int low = delta < 0 ? std::max<int>(column, 1) : 1;
  // An end exactly at the column stays, so text inserted at the begin joins the block and text
  // inserted at the end does not.
  if (ed.blockBegin.line == &line && column < ed.blockBegin.column) {
    ed.blockBegin.column = ClampColumn(ed.blockBegin.column + delta, low);
  }
  if (ed.blockEnd.line == &line && column < ed.blockEnd.column) {
    ed.blockEnd.column = ClampColumn(ed.blockEnd.column + delta, low);
  }
  if (delta < 0) DropEmptyBlock(ed);
}

void ShiftMarkerColumns(EditorState& ed, const TextLine& line, Column column, Column delta) {
  if (!TestLineFlag(line, LineHasMarker)) return;
  for (TextPosition& marker : ed.markers) {
    if (marker.line == &line && marker.column >= column) {
      marker.column = ClampColumn(marker.column + delta);
    }
  }
}

void MoveBlockOnSplit(EditorState& ed, TextLine& line, TextLine& newLine, Column column, Column delta) {
  // The new line first inherits the highlight; the cases below take it away from whichever half is
  // left outside the block.
  if (TestLineFlag(line, LineInBlock) && !ed.blockHidden) SetLineFlag(newLine, LineInBlock);
  if (ed.blockBegin.line == &line && column <= ed.blockBegin.column) {
    ed.blockBegin.line = &newLine;
    ed.blockBegin.column = ClampColumn(ed.blockBegin.column - delta);
    ClearLineFlag(line, LineInBlock);
  }
  if (ed.blockEnd.line == &line) {
    // An end exactly at the split column stays behind, since it excludes that column and nothing
    // on the new line belongs to the block.
    if (column < ed.blockEnd.column) {
      ed.blockEnd.line = &newLine;
      ed.blockEnd.column = ClampColumn(ed.blockEnd.column - delta);
    } else {
      ClearLineFlag(newLine, LineInBlock);
    }
  }
}

void MoveMarkersOnSplit(EditorState& ed, TextLine& line, TextLine& newLine, Column column, Column delta) {
  bool stayed = false;
  for (TextPosition& marker : ed.markers) {
    if (marker.line != &line) continue;
    if (marker.column >= column) {
      marker.line = &newLine;
      marker.column = ClampColumn(marker.column - delta + 1);
      SetLineFlag(newLine, LineHasMarker);
    } else {
      stayed = true;
    }
  }
  // The old line keeps its flag only if some marker before the split column is still on it.
  if (!stayed) ClearLineFlag(line, LineHasMarker);
}

void ParkWindowsOnBlockBegin(EditorState& ed, const EditWindow& window) {
  TextLine* b = ed.blockBegin.line;
  const TextLine* e = ed.blockEnd.line;
  if (b == nullptr || e == nullptr) return;
  const std::int16_t id = window.textId;
  ForEachWindowFrom(const_cast<EditWindow*>(&window), [&](EditWindow& w) {
    if (w.textId != id) return;
    if (InBlock(ed, w.topLine, 1, false) || w.topLine == e) w.topLine = b;
    // The end line counts as a whole, so a cursor behind the end column moves to the block begin
    // too.
    if (InBlock(ed, w.cursorLine, w.cursorColumn, false) || w.cursorLine == e) {
      w.cursorLine = b;
      w.cursorColumn = ed.blockBegin.column;
    }
  });
}

}  // namespace editor
