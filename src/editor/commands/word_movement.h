// Word left and Word right. Columns may lie past the line's capacity (up to
// one past it, or beyond after a jump); every character is read within the
// line's buffer.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// To the first character of the word the cursor is in or of the one before
// it; from column 1 to the end of the previous line.
void WordLeft(EditorState& ed);
// To the first character of the next word; from the last word of a line to
// the end of its text, and from there to column 1 of the next line.
void WordRight(EditorState& ed);

}  // namespace editor
