// Typing into the current window's text, breaking lines and the window's
// two mode switches. Block ends and markers stay with their characters.
#pragma once

#include <cstdint>

#include "editor/store/editor_state.h"

namespace editor {

// Puts the character at the cursor (inserted or overwriting, by the
// window's mode) and moves the cursor on. False, with nothing changed, at
// column kLastCursorColumn or beyond, or when the line cannot be grown
// (message 41 or 35).
bool StoreTypedChar(EditorState& ed, std::uint8_t ch);

// Enter: splits the line (insert mode, or on the last line) or goes to
// column 1 of the next line (overwrite mode).
void NewLine(EditorState& ed);
// Splits the line at the cursor; the cursor stays where it was.
void InsertLine(EditorState& ed);

void ToggleInsert(EditorState& ed);
void ToggleIndent(EditorState& ed);

}  // namespace editor
