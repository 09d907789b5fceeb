// The start of each edit: a fresh first window and clean per-edit state.
#pragma once

namespace editor {

struct EditorSession;

// The first window over the whole text area, "NONAME" on an empty text,
// alone in the window list; the previous position on its first line; the
// brief help not shown; nothing pending, no flag left from an edit before.
// When that window cannot be made, its message has been shown and
// quitEditor is set.
void StartSession(EditorSession& session);

}  // namespace editor
