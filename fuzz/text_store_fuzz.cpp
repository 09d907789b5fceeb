// The text store under the operations an input spells (each choice of the
// randomized store steps taken from its bytes), in a small memory budget:
// the store's invariants hold after every step, and closing everything
// gives every byte back.
#include <cstdint>
#include <string_view>

#include "editor/store/store_invariants.h"
#include "fuzz_check.h"
#include "random_store_edits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  editor::EditorState ed(editor::EditorSettings{.memoryBytes = 32 * 1024});
  ed.reporter = [](int) {};
  support::ByteChoices choices(std::string_view(reinterpret_cast<const char*>(data), size));
  support::RandomStoreEdits edits(ed);
  if (!edits.OpenWindow()) return 0;
  while (!choices.Exhausted()) {
    edits.Step(choices);
    std::optional<std::string> broken = editor::BrokenStoreInvariant(ed);
    if (broken) std::fprintf(stderr, "after operation %s: %s\n", edits.LastOperation().c_str(), broken->c_str());
    FUZZ_CHECK(!broken);
  }
  edits.CloseEverything();
  FUZZ_CHECK(ed.budget.BytesInUse() == 0);
  return 0;
}
