// Marking the block, hiding and showing it and the markers, and going to
// the block's ends.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// The begin or end at the cursor (at most one column after the line's
// text); an end that no longer makes a valid block with it is dropped.
void MarkBlockBegin(EditorState& ed);
void MarkBlockEnd(EditorState& ed);
// The word at the cursor, or the next one on the line, becomes the block.
void MarkWord(EditorState& ed);
// Hides a shown block; shows a hidden one only if it is valid.
void HideBlock(EditorState& ed);
void ToggleMarkers(EditorState& ed);
// Message 29 when that end is not set, 30 when no window shows it.
void GotoBlockBegin(EditorState& ed);
void GotoBlockEnd(EditorState& ed);

}  // namespace editor
