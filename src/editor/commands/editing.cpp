/*
 * Changes the cursor line by typing and breaks lines through SplitLine. Typing first secures room
 * in the line and only then shifts or stores anything, so a refused character leaves the text as
 * it was.
 */
#include "editor/commands/editing.h"

#include <algorithm>

#include "editor/commands/movement.h"
#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/line_memory.h"
#include "editor/store/split_join.h"

namespace editor {

bool StoreTypedChar(EditorState& ed, std::uint8_t ch) {
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  const int c = w.cursorColumn;
  // Past the last column (a jump can leave the cursor there) nothing is
  // typed either, so a typed character never lands beyond column 131.
  if (c >= kLastCursorColumn || c < 1) return false;
  if (w.insertMode) {
    // Inserting lengthens the text by one, and one spare position must remain. With capacity 10,
    // length 9 and the cursor at 3, needed is 10, so the line grows to 11.
    const int needed = c >= line.capacity() ? c : LineLength(line) + 1;
    if (needed >= line.capacity() && !GrowLine(ed, line, needed + 1)) return false;
    std::uint8_t* text = line.text.get();
    // The last position holds a blank here, which the shift drops.
    std::copy_backward(text + c, text + line.capacity(), text + line.capacity() + 1);
    ShiftBlockColumns(ed, line, static_cast<Column>(c), 1);
    ShiftMarkerColumns(ed, line, static_cast<Column>(c), 1);
  } else if (c + 1 >= line.capacity() && !GrowLine(ed, line, c + 1)) {
    return false;
  }
  line.text[c] = ch;
  w.cursorColumn = static_cast<Column>(c + 1);
  w.modified = true;
  return true;
}

void NewLine(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  // The last line has no successor to step to, so it is split even in overwrite mode.
  if (w.cursorLine->next == nullptr || w.insertMode) {
    SplitLine(ed);
    SyncAllCursorRows(ed);
  } else {
    LineDown(ed);
    w.cursorColumn = 1;
  }
  ed.currentWindow->firstShownColumn = 1;
}

void InsertLine(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  TextLine* line = w.cursorLine;
  const Column column = w.cursorColumn;
  SplitLine(ed);
  // Only a successful split is followed by putting the cursor back at its old place.
  if (!ed.errorFlag) {
    w.cursorLine = line;
    w.cursorColumn = column;
  }
  SyncAllCursorRows(ed);
}

void ToggleInsert(EditorState& ed) { ed.currentWindow->insertMode = !ed.currentWindow->insertMode; }
void ToggleIndent(EditorState& ed) { ed.currentWindow->autoIndent = !ed.currentWindow->autoIndent; }

}  // namespace editor
