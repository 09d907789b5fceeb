// The editor of one program run with its commands' state. The switcher (or
// the program's --edit mode) makes one at start-up and passes it to each
// EditFile; commands are free functions taking it.
#pragma once

#include <utility>

#include "editor/commands/command_state.h"
#include "editor/io/editor.h"

namespace editor {

struct EditorSession {
  EditorSession(pc::Pc& pc, CriticalErrorRecord& critical, SwitcherValues switcher,
                const EditorSettings& settings = {})
      : editor(pc, critical, std::move(switcher), settings) {}
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  Editor editor;
  CommandState commands;
};

}  // namespace editor
