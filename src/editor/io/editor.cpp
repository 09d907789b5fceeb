/*
 * Wires a new editor together: references and settings first, then the store's message callback.
 */
#include "editor/io/editor.h"

#include <utility>

#include "editor/io/messages.h"

namespace editor {

Editor::Editor(pc::Pc& pcIn, CriticalErrorRecord& criticalIn, SwitcherValues switcherIn,
               const EditorSettings& settings)
    : pc(pcIn), critical(criticalIn), switcher(std::move(switcherIn)), store(settings) {
  // The callback keeps a pointer to this object, which cannot be copied.
  store.reporter = [this](int number) { ReportError(*this, number); };
  pc.keyboard.DisableBreakCheck();
}

}  // namespace editor
