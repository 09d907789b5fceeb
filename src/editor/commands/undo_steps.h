// Recording each command that changes text as one undo step, a run of typed
// characters as one step, and the Undo and Redo commands.
#pragma once

#include <cstdint>

#include "editor/commands/command_handler.h"

namespace editor {

// Which lines a command may change, so that they are kept before it runs.
enum class UndoScope : std::uint8_t {
  None,         // changes no text
  CursorLines,  // the cursor line and the lines next to it
  CursorLinesAndBlock,  // those, and the block, which the command sets
  BlockCopy,    // the cursor's lines, and the block kept
  Block,        // those, and the block's lines
  Replace,      // each line a replace changes, as it changes
};

// Runs the command's function as one step of the current text's history.
void RunAsStep(EditorSession& session, UndoScope scope, const CommandHandler& run);

// Types the character; it joins the run of characters typed just before
// on the line unless the cursor moved, a command ran or a second passed.
void TypeCharAsStep(Editor& editor, std::uint8_t ch);

// Takes back the last step of the current text, or does again the last one
// taken back; nothing when there is none.
void Undo(EditorState& ed);
void Redo(EditorState& ed);

// After a command: when the text is unmodified, its state is the saved one.
void NoteSavedState(EditorState& ed);

}  // namespace editor
