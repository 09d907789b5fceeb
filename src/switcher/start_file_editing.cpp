// F1 and F2 of the selection menu: the highlighted configuration's CONFIG or
// AUTOEXEC file (the live ones for item 0) in the editor, on a screen of its
// own; the selection screen comes back as it was.
#include "editor/commands/edit_file.h"
#include "switcher/boxes.h"
#include "switcher/countdown.h"
#include "switcher/switcher.h"

namespace switcher {

std::string Switcher::StartFileName(bool config) const {
  const std::string base = config ? "CONFIG." : "AUTOEXEC.";
  if (state.selectedItem == 0) return state.rootDir + (config ? "CONFIG.SYS" : "AUTOEXEC.BAT");
  return state.programDir + base + state.list.Entry(state.selectedItem).extension;
}

void Switcher::EditStartFile(bool config) {
  // The installed configuration's stored copy is overwritten from the live
  // file at the next switch whenever the two differ.
  if (state.selectedItem != 0 && state.selectedItem == state.list.current) {
    StatusBox(*this,
              "Modifications to the ." + state.list.Entry(state.selectedItem).extension + " files will be lost when",
              "you alter configurations!");
    const char answer = AskYesNo(*this, "Continue");
    state.statusBoxOpen = false;
    kit.Drop_Window();
    if (answer == 'N') return;
  }
  kit.Save_Screen(2);
  kit.Fill_Area(1, 1, 80, 25, kWhite, kBlack);
  editor::EditFile(*editorSession, StartFileName(config));
  kit.Cursor_Hide();
  kit.Restore_Screen(2);
  kit.Free_Screen(2);
  RestartCountdown(*this);
}

}  // namespace switcher
