#include "editor/store/editor_state.h"

#include <algorithm>

#include "editor/store/line_memory.h"

namespace editor {
namespace {

// Frees every line of a chain reached from any line of it.
// The packed area starts on a page boundary after the budget's region and
// is as large: a packed line is always smaller than what the budget accounts
// for it.
std::size_t PackedAreaBegin(std::size_t top) {
  constexpr std::size_t kBoundary = 4096;
  return (top + kBoundary - 1) / kBoundary * kBoundary;
}

void FreeChain(EditorState& ed, TextLine* any) {
  TextLine* p = any;
  while (p != nullptr && p->prev != nullptr) p = p->prev;
  while (p != nullptr) {
    TextLine* q = p;
    p = p->next;
    FreeLine(ed, q);
  }
}

}  // namespace

EditorState::EditorState(const EditorSettings& s)
    : settings(s),
      budget(std::min(s.memoryBytes, kLargestEditorMemory)),
      region(PackedAreaBegin(budget.Top()) + budget.Top()),
      packed(region, PackedAreaBegin(budget.Top()), budget.Top()),
      deletedLimit(s.deletedLimit) {
  // The window pool, chained through next (made without the room check).
  for (int i = 0; i < kWindowPoolSize; ++i) {
    windowPool[i].next = i + 1 < kWindowPoolSize ? &windowPool[i + 1] : nullptr;
  }
  freeWindows = &windowPool[0];
  // The snapshot has the largest line buffer, made once so that taking a
  // snapshot never allocates.
  lineSnapshot.text.Refer(lineSnapshotText.data(), kLargestBufferSize - 1);
  lineSnapshotText.fill(kBlank);
}

EditorState::~EditorState() {
  for (EditWindow& w : windowPool) {
    if (!w.inUse || w.topLine == nullptr) continue;
    TextLine* top = w.topLine;
    for (EditWindow& other : windowPool) {
      if (other.inUse && other.textId == w.textId) other.topLine = other.cursorLine = nullptr;
    }
    FreeChain(*this, top);
  }
  TextLine* p = deletedNewest;
  while (p != nullptr) {
    TextLine* q = p;
    p = p->next;
    FreeLine(*this, q);
  }
  deletedNewest = deletedOldest = nullptr;
}

void EditorState::ReportError(int number) {
  if (reporter) reporter(number);
  errorFlag = true;
}

}  // namespace editor
