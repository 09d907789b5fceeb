// Moving the border between two windows, behind the Size window command.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// Moves the current window's border one row up (or down): the last window
// of the list moves its top border, any other window its bottom border. The
// window on the side the border moves towards gives the row to the other;
// refused (false, nothing changes) when it would keep fewer than 2 text
// rows, or when the window is alone. The window that lost the row keeps its
// cursor row within its text rows.
bool MoveWindowBorder(EditorState& ed, bool up);

}  // namespace editor
