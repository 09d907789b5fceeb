#include "switcher/edit_alone.h"

#include <cstdlib>

#include "editor/commands/edit_file.h"
#include "editor/commands/editor_session.h"
#include "editor/io/critical_error.h"
#include "switcher/editor_values.h"
#include "switcher/program.h"

void RunEditorAlone(pc::Pc& pc, std::string_view dosName) {
  editor::CriticalErrorRecord critical;
  editor::InstallCriticalHandler(critical, pc.dos);
  switcher::SwitcherState state;
  state.colourDisplay = switcher::IsColourDisplay(pc.video);
  state.colourMode = state.colourDisplay && !switcher::NoColourRequested(pc.machine);
  editor::EditorSession session(pc, critical, switcher::EditorValuesOf(state), switcher::EditorSettingsOf(pc.machine));
  session.editor.store.endsWithProgram = true;
  editor::EditFile(session, dosName);
  pc.machine.Exit(0);
  std::abort();  // Exit never returns
}
