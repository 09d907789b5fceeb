#include "editor/commands/window_commands.h"

#include "editor/commands/editor_session.h"
#include "editor/store/window_list.h"

namespace editor {

void NextWindow(EditorSession& session) { SelectNextWindow(session.editor.store); }
void PreviousWindow(EditorSession& session) { SelectPreviousWindow(session.editor.store); }

// Not built yet: until the window and file commands are written, these do
// nothing.
void AddWindow(EditorSession&) {}
void SizeWindow(EditorSession&) {}
void ReadFile(EditorSession&) {}
void SaveContinue(EditorSession&) {}
void SaveAs(EditorSession&) {}

}  // namespace editor
