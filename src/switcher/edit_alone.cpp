/*
 * Sets up the colours and settings that the editor needs, runs it on one file, and ends the
 * program through Exit on both paths.
 */
#include "switcher/edit_alone.h"

#include <cstdlib>
#include <string>

#include "editor/commands/edit_file.h"
#include "editor/commands/editor_session.h"
#include "editor/io/messages.h"
#include "switcher/editor_values.h"
#include "switcher/program.h"

void RunEditorAlone(pc::Pc& pc, std::string_view dosName) {
  switcher::SwitcherState state;
  state.colourDisplay = switcher::IsColourDisplay(pc.video);
  state.colourMode = state.colourDisplay && !switcher::NoColourRequested(pc.machine);
  editor::EditorSession session(pc, switcher::EditorValuesOf(state), switcher::EditorSettingsOf(pc.machine));
  session.commands.endsWithProgram = true;
  if (!editor::EditFile(session, dosName)) {
    std::string reason = editor::MessageText(session.editor.store.lastReported);
    // Strips the blanks around the message. If it is all blanks, the first erase empties it, and
    // npos + 1 wraps to 0, which is valid for the second.
    reason.erase(0, reason.find_first_not_of(' '));
    reason.erase(reason.find_last_not_of(' ') + 1);
    pc.machine.ErrorWrite("bootflip: cannot open " + std::string(dosName) + ": " + reason + "\n");
    pc.machine.Exit(kEditNotOpenedStatus);
  }
  pc.machine.Exit(0);
  std::abort();  // Exit never returns
}
