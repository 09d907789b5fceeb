// An editor session on a fresh virtual PC, made as the program makes one
// (editor_rig.h): for the tests of the commands and the main loop, the
// fuzz target of the editor's keys and the benchmarks of commands.
#pragma once

#include <utility>

#include "editor/commands/editor_session.h"
#include "editor_rig.h"

namespace support {

struct SessionRig : VirtualMachine {
  explicit SessionRig(const editor::EditorSettings& settings = {}, editor::SwitcherValues values = {})
      : session(vpc.pc(), std::move(values), settings) {
    editor::SetupVideo(editor);
  }

  editor::EditorSession session;
  editor::Editor& editor = session.editor;
};

}  // namespace support
