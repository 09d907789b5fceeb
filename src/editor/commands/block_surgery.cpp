/*
 * Copy and move enter through PlaceBlockAtCursor, which runs one of two placing functions and the
 * closing steps only if it succeeds. Move and delete record their splits in a SplitLog, so a
 * refusal can be undone. AppendGrownNextLine reports no failure to its callers here, so room is
 * made with EnsureRoom before text is joined.
 */
#include "editor/commands/block_surgery.h"

#include <algorithm>

#include "editor/commands/goto_position.h"
#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/line_edit.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"

namespace editor {

bool UsableBlock(const EditorState& ed) { return BlockDefined(ed) && BlockValid(ed); }

int LengthWithin(const TextLine& line, int from, int to) {
  from = std::max(from, 1);
  to = std::min<int>(to, line.capacity());
  // Only trailing blanks are dropped: from 3 to 8 with the last character at 6 gives 4.
  for (int i = to; i >= from; --i) {
    if (line.text[i] != kBlank) return i - from + 1;
  }
  return 0;
}

bool LineRuleAllows(const TextLine& line, int need) { return need <= line.capacity() || need <= kMaxLineRequest; }

bool EnsureRoom(EditorState& ed, TextLine& line, int need) {
  return need <= line.capacity() || GrowLine(ed, line, need);
}

bool JoinNext(EditorState& ed, TextLine& line, int column) {
  if (line.next == nullptr) return true;
  if (!EnsureRoom(ed, line, JoinedNeed(column, LineLength(*line.next)))) return false;
  AppendGrownNextLine(ed, line, column);
  return true;
}

TextLine* SplitLog::Split(EditorState& ed, TextLine& line, int column) {
  column = std::max(column, 1);
  TextLine* tail = SplitLineAt(ed, {&line, static_cast<Column>(column)});
  // The clamped column is recorded, so TakeBack never joins after a negative position; a failed
  // split is not recorded.
  if (tail != nullptr) made_[count_++] = {&line, column};
  return tail;
}

void SplitLog::TakeBack(EditorState& ed) {
  while (count_ > 0) {
    // Newest first: after splits of one line at 9 and then 4, the piece from 4 must rejoin before
    // the piece from 9 is next again.
    const Made m = made_[--count_];
    AppendGrownNextLine(ed, *m.head, m.column - 1);
  }
}

void FinishBlockCommand(EditorState& ed) {
  ed.currentWindow->modified = true;
  GotoPosition(ed, ed.blockBegin);
  SyncAllCursorRows(ed);
  ClearBlockHighlight(ed);
  ed.blockHidden = false;
}

void PlaceBlockAtCursor(EditorState& ed, bool strictly, BlockPlacing withinLine, BlockPlacing acrossLines) {
  if (!UsableBlock(ed)) return;
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  const int c = std::max<int>(w.cursorColumn, 1);
  if (InBlock(ed, &line, c, strictly)) return;
  const bool onBlockLine = ed.blockBegin.line == &line && ed.blockEnd.line == &line;
  if ((onBlockLine ? withinLine : acrossLines)(ed, line, c)) FinishBlockCommand(ed);
}

}  // namespace editor
