// The window arrangements behind the window commands: moving the border
// between two windows and closing the current window.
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

// Closes the current window. With more than one file window the previous
// window becomes current and takes the rows (the lower window of the top
// one); the text is freed unless another window shows it. Otherwise the
// editor is to end (quitEditor) and the window's text and record go. The
// count of file windows goes down by one.
void CloseCurrentWindow(EditorState& ed);

}  // namespace editor
