// The outermost of the editor's three levels: the editor of one program run
// with its commands' state (the pending keys and the key table, the search
// texts Find next repeats, the dispatcher's flags). The switcher (or the
// program's --edit mode) makes one at start-up and passes it to each
// EditFile. Commands are free functions on the narrowest level they need:
// the store, the editor, or this session when they read or set the
// commands' state; the command table takes any of the three.
#pragma once

#include <utility>

#include "editor/commands/command_state.h"
#include "editor/io/editor.h"

namespace editor {

struct EditorSession {
  EditorSession(pc::Pc& pc, SwitcherValues switcher, const EditorSettings& settings = {})
      : editor(pc, std::move(switcher), settings) {}
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  Editor editor;
  CommandState commands;
};

}  // namespace editor
