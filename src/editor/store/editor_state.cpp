#include "editor/store/editor_state.h"

#include <algorithm>
#include <type_traits>

#include "editor/store/line_memory.h"

namespace editor {
namespace {

// The packed area starts on a page boundary after the budget's region and
// is as large: a packed line is always smaller than what the budget accounts
// for it.
std::size_t PackedAreaBegin(std::size_t top) {
  constexpr std::size_t kBoundary = 4096;
  return (top + kBoundary - 1) / kBoundary * kBoundary;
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

// The lines and their blocks live in the region and the budget, which go
// with the state: nothing is given back line by line.
static_assert(std::is_trivially_destructible_v<TextLine>);
EditorState::~EditorState() = default;

void EditorState::ReportError(int number) {
  lastReported = number;
  if (reporter) reporter(number);
  errorFlag = true;
}

}  // namespace editor
