// The two line-based ways back: Undo delete puts back the newest line of
// the deleted-line store, Restore line undoes every change to the cursor
// line since its snapshot was taken.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// The newest deleted line comes back above the cursor line and becomes the
// cursor line. On a text of one blank line it fills that line instead;
// when the line cannot be grown for it (message 41 or 35) the deleted line
// goes back into the store, so nothing is lost. Nothing happens with an
// empty or switched-off store.
void UndoDelete(EditorState& ed);

// The cursor line, its flags, the cursor column and the block ends on it
// return to the snapshot; markers on the line are cleared when the
// snapshot's line had none. Never writes past the line's buffer.
void RestoreLine(EditorState& ed);

}  // namespace editor
