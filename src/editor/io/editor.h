// The editor of one program run, the middle of its three levels: the text
// store and around it all that meets the outside, namely the PC it runs on,
// the four values it takes from the switcher, and the state of its screen,
// display, keyboard and prompts, and files. It outlives each edit, so the
// deleted lines and remembered answers carry over from one edit to the next.
// Functions that show, ask, read or write but keep no command state take it.
#pragma once

#include <string>

#include "editor/io/display_state.h"
#include "editor/io/file_state.h"
#include "editor/io/keyboard_state.h"
#include "editor/io/video_state.h"
#include "editor/store/editor_state.h"
#include "pc/pc.h"

namespace editor {

// What the switcher found at its start-up.
struct SwitcherValues {
  std::string programDir = "\\BOOTFLIP\\";  // ends with a backslash
  std::string commandText;                   // the program's parameters, each + one blank
  bool colourDisplay = true;
  bool colourMode = true;
};

struct Editor {
  // The editor's start-up: empty typeahead, prompts in insert mode, the
  // Ctrl-Break check off, and the store's messages routed to ReportError.
  Editor(pc::Pc& pc, SwitcherValues switcher, const EditorSettings& settings = {});
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  pc::Pc& pc;
  SwitcherValues switcher;
  EditorState store;
  VideoState video;
  DisplayState display;
  KeyboardState keyboard;
  FileState files;
};

}  // namespace editor
