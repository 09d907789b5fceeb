/*
 * Brings back the line deleted last, either by linking it in before the cursor line or, in an
 * empty text, by copying its characters.
 */
#include <algorithm>

#include "editor/commands/line_undo.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/line_memory.h"
#include "editor/store/text_line.h"

namespace editor {

void UndoDelete(EditorState& ed) {
  if (ed.deletedCount == 0 || ed.deletedLimit == 0) return;
  TextLine* taken = TakeNewestDeletedLine(ed);
  if (taken == nullptr) return;
  EditWindow& w = *ed.currentWindow;
  TextLine& cursor = *w.cursorLine;
  const bool onlyLine = w.topLine->prev == nullptr && w.topLine->next == nullptr;
  if (onlyLine && LineLength(cursor) == 0) {
    // The text is one blank line: it takes the deleted line's characters.
    const int length = LineLength(*taken);
    // When growth fails, the line goes back to the deleted lines, so it is neither lost nor
    // leaked.
    if (!GrowLine(ed, cursor, length + 1)) {
      KeepDeletedLine(ed, taken);
      return;
    }
    std::copy_n(taken->text.get() + 1, length, cursor.text.get() + 1);
    FreeLine(ed, taken);
  } else {
    taken->prev = cursor.prev;
    taken->next = &cursor;
    // The previous line must be relinked before cursor.prev is overwritten below.
    if (cursor.prev != nullptr) cursor.prev->next = taken;
    cursor.prev = taken;
    // Otherwise the restored line would sit just above the window's first row.
    if (w.topLine == &cursor) w.topLine = taken;
    w.cursorLine = taken;
  }
  w.modified = true;
  SyncAllCursorRows(ed);
}

}  // namespace editor
