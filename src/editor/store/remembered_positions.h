// Keeping remembered positions off lines that leave the store for good.
#pragma once

#include "editor/store/editor_state.h"

namespace editor {

// Clears every remembered position that points at the line: the block
// (both ends, and the block becomes hidden, when either end is on it), each
// marker, the previous cursor position, the dispatcher's command start and
// the snapshot's block ends, and the undo history's places.
void ForgetLinePositions(EditorState& ed, const TextLine& line);

// Clears every marker that points at the line, whatever its flags.
void ClearMarkersOnLine(EditorState& ed, const TextLine& line);

}  // namespace editor
