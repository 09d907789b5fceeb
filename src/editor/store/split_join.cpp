/*
 * Changes or copies the current window's cursor line and keeps block ends and windows in step with
 * the text. The split or growth that can be refused comes first, and block ends move only once it
 * has succeeded.
 */
#include "editor/store/split_join.h"

#include <algorithm>

#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/line_edit.h"
#include "editor/store/line_memory.h"

namespace editor {

void SplitLine(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  const Column c = std::max<Column>(w.cursorColumn, 1);
  TextLine* added = SplitLineAt(ed, {&line, c});
  if (added == nullptr) return;
  w.cursorLine = added;
  w.cursorColumn = 1;
  int shift = 0;
  // Read after the split, so only what stayed on the old line counts; if that is blank, nothing is
  // indented.
  const int indent = w.autoIndent ? FirstNonBlank(line) : 1;
  if (indent > 1) {
    // An indentation that cannot be inserted leaves a plain split.
    if (InsertBlanks(ed, *added, 1, indent - 1)) {
      shift = indent - 1;
      w.cursorColumn = static_cast<Column>(indent);
    }
  }
  // Split at column 10 with indent 5: shift is 4, and the character from column 10 now stands in
  // column 5, a move of 10 - 4 - 1 = 5.
  MoveBlockOnSplit(ed, line, *added, c, static_cast<Column>(c - shift - 1));
  w.modified = true;
  ed.changes.completeRedrawDue = true;
}

void JoinNextLine(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  TextLine* n = line.next;
  if (n == nullptr) return;
  // Length 5 and cursor column 10 give a = 9, so the next line's column 1 lands in column 10.
  const int a = std::max<int>(w.cursorColumn - 1, LineLength(line));
  if (!GrowLine(ed, line, a + LineLength(*n))) return;
  if (ed.blockBegin.line == n) {
    ed.blockBegin = {&line, ClampColumn(ed.blockBegin.column + a)};
    if (!ed.blockHidden) SetLineFlag(line, LineInBlock);
  }
  if (ed.blockEnd.line == n) ed.blockEnd = {&line, ClampColumn(ed.blockEnd.column + a)};
  DetachLineFromWindows(ed, *n);
  AppendGrownNextLine(ed, line, a);
}

void TakeLineSnapshot(EditorState& ed) {
  const EditWindow& w = *ed.currentWindow;
  const TextLine& line = *w.cursorLine;
  const int kept = std::min<int>(line.capacity(), kLargestBufferSize - 1);
  ed.lineSnapshot.text.SetCapacity(static_cast<Column>(kept));
  ed.lineSnapshot.flags = line.flags;
  std::copy_n(line.text.get() + 1, kept, ed.lineSnapshot.text.get() + 1);
  ed.snapshotColumn = w.cursorColumn;
  // A column is saved only for a block end on this line; for an end elsewhere the earlier snapshot
  // column stays.
  if (ed.blockBegin.line == &line) ed.snapshotBlockBegin.column = ed.blockBegin.column;
  ed.snapshotBlockBegin.line = ed.blockBegin.line;
  if (ed.blockEnd.line == &line) ed.snapshotBlockEnd.column = ed.blockEnd.column;
  ed.snapshotBlockEnd.line = ed.blockEnd.line;
}

}  // namespace editor
