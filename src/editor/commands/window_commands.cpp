#include "editor/commands/window_commands.h"

#include "editor/commands/editor_session.h"
#include "editor/io/text_saving.h"
#include "editor/store/window_list.h"

namespace editor {

void NextWindow(EditorSession& session) { SelectNextWindow(session.editor.store); }
void PreviousWindow(EditorSession& session) { SelectPreviousWindow(session.editor.store); }
void SaveAs(EditorSession& session) { SaveTextAs(session.editor); }

// Not built yet: until the window and file commands are written, these do
// nothing.
void AddWindow(EditorSession&) {}
void SizeWindow(EditorSession&) {}
void ReadFile(EditorSession&) {}
void SaveContinue(EditorSession&) {}

}  // namespace editor
