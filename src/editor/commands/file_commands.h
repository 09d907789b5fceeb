// Leaving a window, with or without saving (Save and exit, Abandon). Help
// and Write block are the file layer's ToggleHelp and WriteBlockCommand.
#pragma once

namespace editor {

struct EditorSession;

// Saves the current window's text (asking for a name when it has none) and
// closes the window when the write succeeded.
void SaveExit(EditorSession& session);
// Closes the current window, first asking whether to save a modified text
// that no other window shows; an aborted question or a failed save keeps it.
void Abandon(EditorSession& session);
// The current window leaves the list; its text is freed unless another
// window shows it. Closing the last window ends the edit (quitEditor).
void CloseCurrentWindow(EditorSession& session);

}  // namespace editor
