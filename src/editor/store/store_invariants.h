// The text store's invariants, checked as a whole: both link directions of
// every text and of the deleted-line store, every window's top and cursor
// line in its text and within its rows, the windows tiling the rows below
// the message line to 25, block, markers and remembered positions never on a
// freed line, and the memory budget accounting for exactly the live lines,
// each line's blocks being memory the budget handed out, none overlapping.
// Tests and fuzzers run it after every step.
#pragma once

#include <optional>
#include <string>

#include "editor/store/editor_state.h"

namespace editor {

// The first invariant that does not hold, described; nothing when all hold.
// The windows are those from firstWindow on while it is a record in use;
// they tile the rows from firstWindowRow (below the message line, which the
// brief help moves down) to 25.
std::optional<std::string> BrokenStoreInvariant(const EditorState& ed, int firstWindowRow = 2);

}  // namespace editor
