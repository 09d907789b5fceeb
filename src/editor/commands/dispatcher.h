// Runs one decoded command and does the bookkeeping that follows every
// command: per-command flags cleared, the previous cursor position, the
// Restore-line snapshot, and the screen update requested.
#pragma once

#include "editor/commands/editor_command.h"

namespace editor {

struct EditorSession;

// Any code outside 0 to 65 (66, or whatever a table entry carries) runs no
// command but gets the same bookkeeping.
void DispatchCommand(EditorSession& session, EditorCommand command);

}  // namespace editor
