// The block and marker commands as the dispatcher runs them: each is the
// command of the same name on the session's text store.
#include "editor/commands/blocks.h"

#include "editor/commands/block_editing.h"
#include "editor/commands/block_marking.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/markers.h"

namespace editor {

void MarkBlockBegin(EditorSession& session) { MarkBlockBegin(session.editor.store); }
void MarkBlockEnd(EditorSession& session) { MarkBlockEnd(session.editor.store); }
void GotoBlockBegin(EditorSession& session) { GotoBlockBegin(session.editor.store); }
void GotoBlockEnd(EditorSession& session) { GotoBlockEnd(session.editor.store); }
void CopyBlock(EditorSession& session) { CopyBlock(session.editor.store); }
void MoveBlock(EditorSession& session) { MoveBlock(session.editor.store); }
void DeleteBlock(EditorSession& session) { DeleteBlock(session.editor.store); }
void HideBlock(EditorSession& session) { HideBlock(session.editor.store); }
void MarkWord(EditorSession& session) { MarkWord(session.editor.store); }
void ToggleMarkers(EditorSession& session) { ToggleMarkers(session.editor.store); }
void SetMarker(EditorSession& session, int n) { SetMarker(session.editor.store, n); }
void GotoMarker(EditorSession& session, int n) { GotoMarker(session.editor.store, n); }

}  // namespace editor
