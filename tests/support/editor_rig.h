// An editor on a fresh virtual PC, left as the program leaves one when an
// edit begins: its video set up. The tests of the editor's files, display
// and keyboard, the fuzz targets and the benchmarks take their editor from
// here; session_rig.h makes a session the same way.
#pragma once

#include <utility>

#include "editor/io/editor.h"
#include "editor/io/screen.h"
#include "pc/virtual/virtual_pc.h"

namespace support {

// The virtual PC, made before the editor that runs on it.
struct VirtualMachine {
  pc::VirtualPc vpc;
};

struct EditorRig : VirtualMachine {
  explicit EditorRig(editor::SwitcherValues values = {}, const editor::EditorSettings& settings = {})
      : editor(vpc.pc(), std::move(values), settings) {
    editor::SetupVideo(editor);
  }

  editor::Editor editor;
};

}  // namespace support
