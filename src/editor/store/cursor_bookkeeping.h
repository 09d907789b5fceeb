// Keeping each window's cursor row, cursor line and top line valid while
// lines come and go, and the plain cursor placements built on that.
#pragma once

#include <cstdint>

#include "editor/store/editor_state.h"

namespace editor {

// cursorRow matches cursorLine, scrolling topLine forward when the cursor
// line would fall below the last text row. Should cursorLine not follow
// topLine, the window is set to show it on its first row.
void SyncCursorRow(EditWindow& window);
void SyncAllCursorRows(EditorState& ed);
// After the window lost rows: topLine moves forward until cursorRow fits.
void ClampCursorRow(EditWindow& window);
// No window keeps the line as topLine or cursorLine; called just before the
// line leaves its text (its own links are only read).
void DetachLineFromWindows(EditorState& ed, const TextLine& line);

void HomeWindow(EditWindow& window);
// The current window shows its text from line 1, cursor at line 1, column 1.
void GoTextStart(EditorState& ed);
// The cursor goes to line n (1 for n < 1, the last line for n beyond the
// end), shown on the window's top row; the column is unchanged.
void GoLine(EditorState& ed, std::int32_t n);
void CursorToTopRow(EditorState& ed);
// Cursor to the last text row, or the text's last line if that comes first.
void CursorToBottomRow(EditorState& ed);
// cursorColumn at most the cursor line's capacity, and at least 1.
void ClampColumnToCapacity(EditorState& ed);
void SetCursorColumn(EditorState& ed, Column c);

// The number of the line in its text (1 for the first line), counted by
// walking back; wide, so that it is right for texts of millions of lines.
std::int32_t LineNumberOf(const TextLine& line);

}  // namespace editor
