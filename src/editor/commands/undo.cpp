// Undo delete and Restore line as the dispatcher runs them, on the
// session's text store.
#include "editor/commands/undo.h"

#include "editor/commands/editor_session.h"
#include "editor/commands/line_undo.h"

namespace editor {

void UndoDelete(EditorSession& session) { UndoDelete(session.editor.store); }
void RestoreLine(EditorSession& session) { RestoreLine(session.editor.store); }

}  // namespace editor
