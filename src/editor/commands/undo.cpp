// Not built yet: until Undo delete and Restore line are written, both do
// nothing.
#include "editor/commands/undo.h"

#include "editor/commands/editor_session.h"

namespace editor {

void UndoDelete(EditorSession&) {}
void RestoreLine(EditorSession&) {}

}  // namespace editor
