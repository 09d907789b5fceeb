// The deleted-line store behind Undo delete: the last deletedLimit lines
// removed from texts, newest first.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// The line (already unlinked from its text) goes to the store, which frees
// its oldest lines beyond deletedLimit; with deletedLimit 0 (or below) it is
// freed at once. Markers on the line are cleared either way; block ends on it are the
// caller's to move or clear first.
void KeepDeletedLine(EditorState& ed, TextLine* line);

// Takes the newest line off the store, with its flags cleared and its links
// nil; nil when the store is empty or turned off.
TextLine* TakeNewestDeletedLine(EditorState& ed);

}  // namespace editor
