/*
 * Sets up one editor on a borrowed PC, which must outlive it.
 */
#include "editor/io/editor.h"

#include <utility>

#include "editor/io/messages.h"

namespace editor {

Editor::Editor(pc::Pc& pcIn, SwitcherValues switcherIn, const EditorSettings& settings)
    : pc(pcIn), switcher(std::move(switcherIn)), store(settings) {
  // Captures this object's address, which stays valid because an Editor cannot be copied or moved.
  store.reporter = [this](int number) { ReportError(*this, number); };
  pc.keyboard.DisableBreakCheck();
}

}  // namespace editor
