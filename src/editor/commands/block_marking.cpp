/*
 * Passes each marking command straight to the store's block markers and sends both jumps through
 * GotoPosition with the stored end as it is, so an unset end is not filtered here.
 */
#include "editor/commands/block_marking.h"

#include "editor/commands/goto_position.h"
#include "editor/store/block_markers.h"

namespace editor {

void MarkBlockBegin(EditorState& ed) { SetBlockBegin(ed); }
void MarkBlockEnd(EditorState& ed) { SetBlockEnd(ed); }
void MarkWord(EditorState& ed) { MarkWordAsBlock(ed); }
void HideBlock(EditorState& ed) { ToggleBlockHidden(ed); }
void ToggleMarkers(EditorState& ed) { ToggleMarkersHidden(ed); }
void GotoBlockBegin(EditorState& ed) { GotoPosition(ed, ed.blockBegin); }
void GotoBlockEnd(EditorState& ed) { GotoPosition(ed, ed.blockEnd); }

}  // namespace editor
