// F1 and F2 of the selection menu: the highlighted configuration's CONFIG or
// AUTOEXEC file (the live ones for item 0) in the editor, on a screen of its
// own; the selection screen comes back as it was.
#include "switcher/start_file_editing.h"

#include "editor/commands/edit_file.h"
#include "switcher/boxes.h"
#include "switcher/countdown.h"

namespace switcher {

std::string StartFileName(const SwitcherState& state, bool config) {
  const std::string base = config ? "CONFIG." : "AUTOEXEC.";
  if (state.selectedItem == 0) return state.rootDir + (config ? "CONFIG.SYS" : "AUTOEXEC.BAT");
  return state.programDir + base + state.list.Entry(state.selectedItem).extension;
}

void EditStartFile(Switcher& sw, bool config) {
  // The installed configuration's stored copy is overwritten from the live
  // file at the next switch whenever the two differ.
  if (sw.state.selectedItem != 0 && sw.state.selectedItem == sw.state.list.current) {
    const std::string& ext = sw.state.list.Entry(sw.state.selectedItem).extension;
    StatusBox(sw, "Modifications to the ." + ext + " files will be lost when", "you alter configurations!");
    const char answer = AskYesNo(sw, "Continue");
    sw.state.statusBoxOpen = false;
    sw.kit.Drop_Window();
    if (answer == 'N') return;
  }
  sw.kit.Save_Screen(2);
  sw.kit.Fill_Area(1, 1, 80, 25, kWhite, kBlack);
  editor::EditFile(*sw.editorSession, StartFileName(sw.state, config));
  sw.kit.Cursor_Hide();
  sw.kit.Restore_Screen(2);
  sw.kit.Free_Screen(2);
  RestartCountdown(sw);
}

}  // namespace switcher
