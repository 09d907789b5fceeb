// Copying, moving and deleting the block. Each does nothing, without a
// message, when there is no usable block; each refusal (messages 41 and 35)
// leaves text, block, markers and windows as they were, and memoryReserve
// is back at its normal value on every way out.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// Copies the block to the cursor; the copy becomes the block and the
// cursor goes to its begin. Refused when the cursor lies strictly inside
// the block (it may stand on either end). A copy cut short by message 35
// while lines are copied keeps the lines copied so far, joined to the text
// around them, as the block.
void CopyBlock(EditorState& ed);

// Moves the block to the cursor, relinking its lines rather than copying
// them; refused when the cursor lies inside the block or on either end.
void MoveBlock(EditorState& ed);

// Deletes the block; the lines and pieces of a block over several lines go
// to the deleted-line store, one entry each. The begin stays, the end is
// cleared and the block is hidden.
void DeleteBlock(EditorState& ed);

}  // namespace editor
