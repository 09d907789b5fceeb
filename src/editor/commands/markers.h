// The five numbered markers: set or cleared at the cursor, and jumped to.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// Marker n (0 to 4) at the cursor; a second time at the same place clears
// it. The markers are shown afterwards. Message 28 for another n.
void SetMarker(EditorState& ed, int n);
// Message 28 for n outside 0 to 4, 29 for an unset marker, 30 for one in a
// text no window shows.
void GotoMarker(EditorState& ed, int n);

}  // namespace editor
