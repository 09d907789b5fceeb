// The block and the five markers: tests on them, the primitives behind the
// block and marker commands, and the rules by which they follow the text
// when its lines change.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// Is the position inside the block (blockHidden is not looked at). With
// strictly false both boundary columns count as inside, with true neither.
// The walk from the begin line stops at the end line or the end of the text.
// False when either end is not set.
bool InBlock(const EditorState& ed, const TextLine* line, int column, bool strictly);
// Both ends set, shown and not empty.
bool BlockDefined(const EditorState& ed);
// The end line follows the begin line in one text and, on one line, the
// begin column is before the end column. False when the begin is not set.
bool BlockValid(const EditorState& ed);

// LineInBlock cleared on every line of every window's text.
void ClearBlockHighlight(EditorState& ed);
// A block that has become empty on one line is forgotten.
void DropEmptyBlock(EditorState& ed);
// Hides a shown block; shows a hidden block only if it is valid.
void ToggleBlockHidden(EditorState& ed);
// The begin or end is set at the current window's cursor (at most one past
// the end of the line's text). An end that no longer makes a valid block
// with the new one is forgotten.
void SetBlockBegin(EditorState& ed);
void SetBlockEnd(EditorState& ed);
// The word at or after the cursor becomes the shown block (empty when no
// word follows the cursor on the line).
void MarkWordAsBlock(EditorState& ed);
// Hides or shows the markers (LineHasMarker follows).
void ToggleMarkersHidden(EditorState& ed);

// delta characters were inserted (delta > 0) or removed (delta < 0) at
// column of line: block ends after the column move by delta. A removal never
// moves an end before the column, and an emptied block is dropped.
void ShiftBlockColumns(EditorState& ed, const TextLine& line, Column column, Column delta);
// Markers on line (only while it carries LineHasMarker) at or after column
// move by delta, to column 1 at least.
void ShiftMarkerColumns(EditorState& ed, const TextLine& line, Column column, Column delta);
// After the characters from column on moved to newLine, their columns
// lowered by delta: block ends at or after the column follow them.
void MoveBlockOnSplit(EditorState& ed, TextLine& line, TextLine& newLine, Column column, Column delta);
// The same for markers: each at or after column goes to newLine at its
// column - delta + 1.
void MoveMarkersOnSplit(EditorState& ed, TextLine& line, TextLine& newLine, Column column, Column delta);
// No window of the window's text keeps its top line or cursor inside the
// block (they go to the block begin). The caller then syncs cursor rows.
void ParkWindowsOnBlockBegin(EditorState& ed, const EditWindow& window);

}  // namespace editor
