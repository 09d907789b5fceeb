// The table of editor commands: one row per code with its name, its group
// and the function that runs it. Adding a command is a code in
// editor_command.h, one row here and its function.
#pragma once

#include <span>
#include <string_view>

#include "editor/commands/command_handler.h"
#include "editor/commands/editor_command.h"
#include "editor/commands/undo_steps.h"

namespace editor {

struct CommandRow {
  EditorCommand code;
  std::string_view name;
  CommandGroupId group;
  CommandHandler run;                   // none: the code runs no command
  UndoScope undo = UndoScope::None;     // the lines it may change, kept as its undo step
};

// Every code from 0 to kLastEditorCommand, in code order.
std::span<const CommandRow> CommandTable();

// The row of a code; nil for a code outside the table.
const CommandRow* FindCommandRow(EditorCommand command);

// Runs the command of the code; nothing for a code that runs none.
void RunCommand(EditorSession& session, EditorCommand command);

}  // namespace editor
