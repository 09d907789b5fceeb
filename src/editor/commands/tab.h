// Tab: the cursor moves to the next word start of the line above, or, when
// that line offers none and the cursor is past the end of its own text, to
// the indentation (or second word) of the next non-blank line below. In
// insert mode within the text, blanks are inserted up to the new column.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// The column where the next word starts at or after column c: 0 for a blank
// line, 1 when c lies past its text, the line's length plus 1 when no word
// follows.
int NextStop(const TextLine& line, int c);
// The cursor goes to column t, blanks opened up to it in insert mode when
// the cursor lies within the line's text; on a refused growth it stays.
void MoveToColumn(EditorState& ed, int t);
void Tab(EditorState& ed);

}  // namespace editor
