// Undo delete (19) and Restore line (20) as the dispatcher runs them.
#pragma once

namespace editor {

struct EditorSession;

void UndoDelete(EditorSession& session);
void RestoreLine(EditorSession& session);

}  // namespace editor
