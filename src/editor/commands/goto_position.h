// The one jump to a remembered place, used by every command that returns to
// a position: the previous position, block ends, markers, a found string.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// Makes the window that shows the position's text current and moves its
// cursor there: a visible target without scrolling, one above the window
// onto its first row, one below it onto its last row. Message 29 for a
// position not set, 30 for one no window shows; the cursor stays then. True
// when the cursor went there.
bool GotoPosition(EditorState& ed, TextPosition position);

// The jumps of the commands: to where the cursor was before the last
// command that moved it, and to either end of the block.
void GotoPreviousPosition(EditorState& ed);
void GotoBlockBegin(EditorState& ed);
void GotoBlockEnd(EditorState& ed);

}  // namespace editor
