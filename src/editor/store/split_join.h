// The cursor-line operations that combine the line primitives with the
// window and block bookkeeping, and the Restore-line snapshot.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// Splits the current window's cursor line at the cursor; the cursor goes to
// the new line, indented like the old one when autoIndent is on. Block ends
// follow; modified is set and the next redraw must complete. When the split
// itself is refused (message 35) nothing changes; when only the indentation
// cannot be inserted the split completes unindented (cursor at column 1),
// and errorFlag stays set from the message that was shown.
// cursorRow is left to the caller.
void SplitLine(EditorState& ed);

// Appends the line after the cursor line at the larger of cursorColumn - 1
// and the cursor line's length, so no character is overwritten. The cursor
// line is grown first; when that is refused (message 41 or 35) nothing
// changes. Then block ends on the removed line move onto the cursor line,
// windows leave the removed line, and the lines are joined. The caller sets
// modified.
void JoinNextLine(EditorState& ed);

// Copies the current window's cursor line into lineSnapshot, with the
// cursor column and the block ends.
void TakeLineSnapshot(EditorState& ed);

}  // namespace editor
