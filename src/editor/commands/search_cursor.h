// The search commands' move to a match: line by line with the scrolling of
// Line up and Line down, so that a match anywhere in a long text is reached
// by walking only the lines between it and the cursor.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// The current window's cursor walks down (or up) to a line of its text, as
// a jump to a position does: a line shown in the window is reached without
// scrolling, one below it ends on the last text row, one above it on the
// first. A line not met on the way becomes the top line and the cursor line.
void WalkCursorToLine(EditorState& ed, TextLine* target, bool down);

}  // namespace editor
