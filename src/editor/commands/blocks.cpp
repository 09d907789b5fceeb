// Not built yet: until the block and marker commands are written, each of
// these does nothing.
#include "editor/commands/blocks.h"

#include "editor/commands/editor_session.h"

namespace editor {

void MarkBlockBegin(EditorSession&) {}
void MarkBlockEnd(EditorSession&) {}
void GotoBlockBegin(EditorSession&) {}
void GotoBlockEnd(EditorSession&) {}
void CopyBlock(EditorSession&) {}
void MoveBlock(EditorSession&) {}
void DeleteBlock(EditorSession&) {}
void HideBlock(EditorSession&) {}
void MarkWord(EditorSession&) {}
void ToggleMarkers(EditorSession&) {}
void SetMarker(EditorSession&, int) {}
void GotoMarker(EditorSession&, int) {}

}  // namespace editor
