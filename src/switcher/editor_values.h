// What the editor takes from the program's start-up: the switcher's four
// values and the editor's memory budget, and the colour choice that the
// editor alone (--edit) makes the way the switcher does.
#pragma once

#include "editor/io/editor.h"
#include "editor/store/editor_state.h"
#include "pc/pc.h"
#include "switcher/switcher_state.h"

namespace switcher {

// NO_COLOR set to a value that is not empty: monochrome colours, as with /M.
bool NoColourRequested(pc::Machine& machine);

editor::SwitcherValues EditorValuesOf(const SwitcherState& state);
// The budget from BOOTFLIP_EDITOR_MEMORY, the other settings built in.
editor::EditorSettings EditorSettingsOf(pc::Machine& machine);

}  // namespace switcher
