#include <algorithm>

#include "editor/commands/block_editing.h"
#include "editor/commands/block_surgery.h"
#include "editor/commands/goto_position.h"
#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/line_edit.h"
#include "editor/store/line_memory.h"
#include "editor/store/message_numbers.h"
#include "editor/store/text_line.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

// The block lies on one line: the characters after it close the gap.
void DeleteWithinLine(EditorState& ed) {
  TextLine& line = *ed.blockBegin.line;
  const int b = ed.blockBegin.column;
  const int e = ed.blockEnd.column;
  const int count = e - b;
  for (int i = b; i <= line.capacity(); ++i) line.text[i] = line.CharAt(i + count);
  if (ed.currentWindow->cursorLine == &line) ed.currentWindow->cursorColumn = static_cast<Column>(b);
  if (TestLineFlag(line, LineHasMarker)) {
    for (TextPosition& marker : ed.markers) {
      if (marker.line != &line || marker.column < b) continue;
      if (marker.column < e) {
        marker.Clear();
      } else {
        marker.column = static_cast<Column>(marker.column - count);
      }
    }
  }
}

// An empty piece cut from the block's first line after its text, or from
// its last line before column 1, held no deleted character: storing it
// would have Undo delete bring back a line that never was. A whole line of
// the block (the first one when the block begins at column 1) is a line
// deleted, blank or not.
bool HoldsNothingDeleted(const TextLine& piece, bool tailOfFirstLine, bool headOfLastLine) {
  return (tailOfFirstLine || headOfLastLine) && LineLength(piece) == 0;
}

// The block spans lines: the begin and end lines are split at the block's
// edges, every line and piece between goes to the deleted-line store and
// the end's tail is joined onto the begin's head. Both splits and the join
// are settled first; a refusal takes the splits back.
bool DeleteAcrossLines(EditorState& ed) {
  TextLine* const b = ed.blockBegin.line;
  TextLine* const e = ed.blockEnd.line;
  const int bc = ed.blockBegin.column;
  const int ec = ed.blockEnd.column;
  MemoryReserveScope reserve(ed, kDeleteBlockReserve);
  SplitLog splits;
  TextLine* const first = splits.Split(ed, *b, bc);
  TextLine* const endTail = first != nullptr ? splits.Split(ed, *e, ec) : nullptr;
  if (endTail == nullptr) {
    splits.TakeBack(ed);
    return false;
  }
  const int need = JoinedNeed(bc - 1, LineLength(*endTail));
  if (!LineRuleAllows(*b, need)) {
    splits.TakeBack(ed);
    ed.ReportError(kMessageLineTooLong);
    return false;
  }
  if (!EnsureRoom(ed, *b, need)) {
    splits.TakeBack(ed);
    return false;
  }

  // From here on nothing can be refused.
  if (EditWindow* shown = FindWindowShowingLine(ed, b)) ParkWindowsOnBlockBegin(ed, *shown);
  const TextPosition cursor{ed.currentWindow->cursorLine, ed.currentWindow->cursorColumn};
  b->next = endTail;
  endTail->prev = b;
  ed.blockEnd.Clear();
  for (TextLine* p = first; p != nullptr;) {
    TextLine* const following = p == e ? nullptr : p->next.get();
    if (HoldsNothingDeleted(*p, p == first && bc > 1, p == e)) {
      FreeLine(ed, p);
    } else {
      KeepDeletedLine(ed, p);
    }
    p = following;
  }
  AppendGrownNextLine(ed, *b, bc - 1);
  SyncAllCursorRows(ed);
  GotoPosition(ed, cursor);
  return true;
}

}  // namespace

void DeleteBlock(EditorState& ed) {
  if (!UsableBlock(ed)) return;
  EditWindow* const shown = FindWindowShowingLine(ed, ed.blockBegin.line);
  if (ed.blockBegin.line == ed.blockEnd.line) {
    if (shown != nullptr) ParkWindowsOnBlockBegin(ed, *shown);
    DeleteWithinLine(ed);
  } else if (!DeleteAcrossLines(ed)) {
    return;
  }
  if (shown != nullptr) shown->modified = true;
  ed.blockEnd.Clear();
  ClearBlockHighlight(ed);
  ed.blockHidden = true;
}

}  // namespace editor
