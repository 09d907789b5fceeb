// The delete commands on the current window's text. Block ends and markers
// follow the characters that move; lines that leave the text go to the
// deleted-line store. The ones that can change several rows (a join by
// DeleteLeftChar, DeleteWord, DeleteLine) ask for a redraw that runs to its
// end.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// The character under the cursor; nothing past the line's capacity.
void DeleteChar(EditorState& ed);
// The character left of the cursor; at column 1 the line joins the end of
// the previous one.
void DeleteLeftChar(EditorState& ed);
// A run of word characters or of other non-blanks with the blanks after it,
// or the blanks up to the next non-blank. After the end of the line's text
// the next line is joined instead; the result is then true (the Restore-line
// snapshot is due).
bool DeleteWord(EditorState& ed);
// Blanks from the cursor to the end of the line.
void DeleteToLineEnd(EditorState& ed);
// The cursor line leaves the text (the only line leaves one empty line).
void DeleteLine(EditorState& ed);

}  // namespace editor
