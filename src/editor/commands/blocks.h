// The block and marker commands as the dispatcher runs them (codes 41 to
// 60). The dispatcher takes the Restore-line snapshot after each of them.
#pragma once

namespace editor {

struct EditorSession;

void MarkBlockBegin(EditorSession& session);
void MarkBlockEnd(EditorSession& session);
void GotoBlockBegin(EditorSession& session);
void GotoBlockEnd(EditorSession& session);
void CopyBlock(EditorSession& session);
void MoveBlock(EditorSession& session);
void DeleteBlock(EditorSession& session);
void HideBlock(EditorSession& session);
void MarkWord(EditorSession& session);
void ToggleMarkers(EditorSession& session);
// Marker n, 0 to 4.
void SetMarker(EditorSession& session, int n);
void GotoMarker(EditorSession& session, int n);

}  // namespace editor
