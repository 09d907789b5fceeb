// The window and file commands as the dispatcher runs them: which windows
// exist, which file each shows, and saving and leaving them.
#pragma once

namespace editor {

struct EditorSession;

void AddWindow(EditorSession& session);
void SizeWindow(EditorSession& session);
// The next (previous) window of the circular list becomes current; the
// dispatcher's bookkeeping does the rest.
void NextWindow(EditorSession& session);
void PreviousWindow(EditorSession& session);
void ReadFile(EditorSession& session);
void SaveContinue(EditorSession& session);
void SaveAs(EditorSession& session);

}  // namespace editor
