// Not built yet: until the search commands are written, each of these does
// nothing.
#include "editor/commands/find_replace.h"

#include "editor/commands/editor_session.h"

namespace editor {

void Find(EditorSession&) {}
void FindReplace(EditorSession&) {}
void FindNext(EditorSession&) {}

}  // namespace editor
