// Not built yet: these wait for the file layer (writing texts, the save
// question, the brief help, writing the block) and do nothing until then.
#include "editor/commands/file_commands.h"

#include "editor/commands/editor_session.h"

namespace editor {

void SaveExit(EditorSession&) {}
void Abandon(EditorSession&) {}
void CloseCurrentWindow(EditorSession&) {}
void Help(EditorSession&) {}
void WriteBlock(EditorSession&) {}

}  // namespace editor
