// The dispatcher's groups: the group is chosen by the code's range, the
// handler within it by the exact code.
#pragma once

#include "editor/commands/editor_command.h"

namespace editor {

struct EditorSession;

// Runs the command of the code; nothing for a code outside every group.
void RunCommandGroup(EditorSession& session, EditorCommand command);

}  // namespace editor
