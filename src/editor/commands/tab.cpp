/*
 * Finds the tab target in a neighbouring line, the one above first, and moves the cursor there.
 */
#include "editor/commands/tab.h"

#include "editor/store/line_edit.h"

namespace editor {

// For "ab  cd" and column 1, the first loop stops at 3 and the second at 5, the start of "cd".
int NextStop(const TextLine& line, int c) {
  const int length = LineLength(line);
  if (length == 0) return 0;
  if (c > length) return 1;
  if (line.CharAt(c) != kBlank) {
    while (c <= length && line.CharAt(c) != kBlank) ++c;
  }
  while (c <= length && line.CharAt(c) == kBlank) ++c;
  return c;
}

void MoveToColumn(EditorState& ed, int t) {
  EditWindow& w = *ed.currentWindow;
  const int c = w.cursorColumn;
  if (c <= LineLength(*w.cursorLine) && w.insertMode) {
    // The blanks push the text at the cursor along to column t.
    if (!InsertBlanks(ed, *w.cursorLine, c, t - c)) return;
    w.modified = true;
  }
  w.cursorColumn = ClampColumn(t);
}

void Tab(EditorState& ed) {
  const EditWindow& w = *ed.currentWindow;
  const TextLine& line = *w.cursorLine;
  const int c = w.cursorColumn;
  const int t = line.prev != nullptr ? NextStop(*line.prev, c) : 0;
  if (t > c) {
    MoveToColumn(ed, t);
    return;
  }
  // A missing or blank line above (t is 0) allows the look below even within the text.
  if (t != 0 && c <= LineLength(line)) return;
  const TextLine* below = line.next;
  while (below != nullptr && LineLength(*below) == 0) below = below->next;
  const int t2 = below != nullptr ? NextStop(*below, 1) : 0;
  if (t2 > c) MoveToColumn(ed, t2);
}

}  // namespace editor
