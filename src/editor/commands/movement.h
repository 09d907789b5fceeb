// Cursor movement and scrolling of the current window. These change only
// the window's cursor fields and its top line, never the text. Where a move
// scrolls the window by one line, the result tells the screen how far (the
// caller adds it to the pending scroll when it wants the scroll shown).
#pragma once

#include <cstdint>

#include "editor/store/editor_state.h"

namespace editor {

// The last column the cursor reaches by moving right; characters are typed
// at columns 1 to kLastCursorColumn - 1.
inline constexpr Column kLastCursorColumn = 132;

void CharLeft(EditorState& ed);
void CharRight(EditorState& ed);
// Line up / Line down: +1 when Line up scrolled the window, -1 when Line
// down scrolled it, 0 otherwise (the scroll step).
std::int16_t LineUp(EditorState& ed);
std::int16_t LineDown(EditorState& ed);
// The window shows one line further up / down, the cursor staying on its
// line where it can. The change to the pending scroll: +1, -1 or 0.
std::int16_t ScrollUp(EditorState& ed);
std::int16_t ScrollDown(EditorState& ed);
void PageDown(EditorState& ed);
void PageUp(EditorState& ed);
// Text start, Window top and Window bottom are the store's GoTextStart,
// CursorToTopRow and CursorToBottomRow (cursor_bookkeeping.h).
void TextEnd(EditorState& ed);
void LineStart(EditorState& ed);
void LineEnd(EditorState& ed);

// The window's number of text rows.
inline int WindowHeight(const EditWindow& w) { return w.bottomRow - w.firstTextRow + 1; }

}  // namespace editor
