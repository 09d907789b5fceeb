/*
 * Derives the editor's start-up values from the switcher state and machine settings.
 */
#include "switcher/editor_values.h"

#include "editor/store/memory_setting.h"

namespace switcher {

bool NoColourRequested(pc::Machine& machine) {
  const std::optional<std::string> noColor = machine.Setting("NO_COLOR");
  // A NO_COLOR that is set but empty counts as no request.
  return noColor.has_value() && !noColor->empty();
}

editor::SwitcherValues EditorValuesOf(const SwitcherState& state) {
  // Positional: the order must match SwitcherValues.
  return {state.programDir, state.commandText, state.colourDisplay, state.colourMode};
}

editor::EditorSettings EditorSettingsOf(pc::Machine& machine) {
  editor::EditorSettings settings;
  settings.memoryBytes = editor::EditorMemoryFromMachine(machine);
  return settings;
}

}  // namespace switcher
