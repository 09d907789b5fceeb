// Cursor moves of the search commands on one window: line by line with the
// scrolling of Line up and Line down, so that a match anywhere in a long
// text is reached by walking only the lines between it and the cursor.
#pragma once

#include "editor/store/edit_window.h"

namespace editor {

// One line down (up); at the last (first) text row the window scrolls. The
// line number follows. False, and nothing changes, at the last (first) line.
bool CursorLineDown(EditWindow& window);
bool CursorLineUp(EditWindow& window);
// Cursor column just after the line's text, at most 132.
void CursorToLineEnd(EditWindow& window);

// The cursor walks down (or up) to a line of its text, as a jump to a
// position does: a line shown in the window is reached without scrolling,
// one below it ends on the last text row, one above it on the first. A line
// that is not met on the way becomes the top line and the cursor line.
void WalkCursorToLine(EditWindow& window, TextLine* target, bool down);

}  // namespace editor
