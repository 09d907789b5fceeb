// The function a command runs, taken at the narrowest level it needs: the
// text store alone, the editor (its PC, screen, keyboard and files), or the
// whole session with the commands' own state. The command table holds one
// for each code, so a store function is named there directly instead of
// through a forwarder that only passes the store on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/commands/editor_session.h"

namespace editor {

class CommandHandler {
 public:
  // Runs nothing.
  constexpr CommandHandler() = default;
  constexpr CommandHandler(std::nullptr_t) {}
  constexpr CommandHandler(void (*run)(EditorState&)) : level_(Level::Store), onStore_(run) {}
  constexpr CommandHandler(void (*run)(Editor&)) : level_(Level::Editor), onEditor_(run) {}
  constexpr CommandHandler(void (*run)(EditorSession&)) : level_(Level::Session), onSession_(run) {}

  // False for the codes that run no command; a constant, unlike a pointer's
  // comparison with nil under the sanitizers.
  constexpr bool RunsCommand() const { return level_ != Level::None; }

  void operator()(EditorSession& session) const {
    switch (level_) {
      case Level::None: return;
      case Level::Store: onStore_(session.editor.store); return;
      case Level::Editor: onEditor_(session.editor); return;
      case Level::Session: onSession_(session); return;
    }
  }

 private:
  enum class Level : std::uint8_t { None, Store, Editor, Session };
  Level level_ = Level::None;
  union {
    void (*none_)() = nullptr;
    void (*onStore_)(EditorState&);
    void (*onEditor_)(Editor&);
    void (*onSession_)(EditorSession&);
  };
};

}  // namespace editor
