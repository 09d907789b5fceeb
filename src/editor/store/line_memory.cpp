#include "editor/store/line_memory.h"

#include <algorithm>

#include "editor/store/message_numbers.h"
#include "editor/store/remembered_positions.h"

namespace editor {

int RoundLineSize(const EditorState& ed, int n) {
  n = std::clamp(n, 0, kMaxColumn);
  return ed.exactLineSizes ? n + 1 : (n / 8 + 1) * 8;
}

bool HeapHasRoom(const EditorState& ed, std::size_t size, std::size_t reserve) {
  return ed.budget.HasRoom(size, reserve);
}

TextLine* MakeLineOfSize(EditorState& ed, int bufferSize) {
  if (bufferSize < 1) bufferSize = 1;
  const HeapBlock record = ed.budget.Allocate(kLineRecordSize);
  if (!record.IsValid()) return nullptr;
  const HeapBlock buffer = ed.budget.Allocate(static_cast<std::size_t>(bufferSize));
  if (!buffer.IsValid()) {
    ed.budget.Release(record);
    return nullptr;
  }
  NoteLineListChanged(ed);
  auto* line = new TextLine;
  line->recordBlock = record;
  line->bufferBlock = buffer;
  line->text = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bufferSize));
  std::fill_n(line->text.get(), bufferSize, kBlank);
  line->capacity = static_cast<Column>(bufferSize - 1);
  line->flags = 0;
  return line;
}

TextLine* AllocLineOfSize(EditorState& ed, int bufferSize) {
  if (!HeapHasRoom(ed, static_cast<std::size_t>(bufferSize) + kLineRecordSize, ed.memoryReserve)) {
    ed.ReportError(kMessageInsufficientMemory);
    return nullptr;
  }
  TextLine* line = MakeLineOfSize(ed, bufferSize);
  if (line == nullptr) ed.ReportError(kMessageInsufficientMemory);
  return line;
}

TextLine* AllocLine(EditorState& ed, int n) {
  if (n > kMaxLineRequest) {
    ed.ReportError(kMessageLineTooLong);
    return nullptr;
  }
  return AllocLineOfSize(ed, RoundLineSize(ed, n));
}

bool GrowLine(EditorState& ed, TextLine& line, int n) {
  if (line.capacity > n) return true;
  if (n > kMaxLineRequest) {
    ed.ReportError(kMessageLineTooLong);
    return false;
  }
  const int size = RoundLineSize(ed, n);
  if (!HeapHasRoom(ed, static_cast<std::size_t>(size), ed.memoryReserve)) {
    ed.ReportError(kMessageInsufficientMemory);
    return false;
  }
  const HeapBlock block = ed.budget.Allocate(static_cast<std::size_t>(size));
  if (!block.IsValid()) {
    ed.ReportError(kMessageInsufficientMemory);
    return false;
  }
  auto buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
  const int kept = line.capacity + 1;
  std::copy_n(line.text.get(), kept, buffer.get());
  std::fill(buffer.get() + kept, buffer.get() + size, kBlank);
  ed.budget.Release(line.bufferBlock);
  line.bufferBlock = block;
  line.text = std::move(buffer);
  line.capacity = static_cast<Column>(size - 1);
  return true;
}

void FreeLine(EditorState& ed, TextLine* line) {
  if (line == nullptr) return;
  ForgetLinePositions(ed, *line);
  NoteLineListChanged(ed);
  ed.budget.Release(line->bufferBlock);
  ed.budget.Release(line->recordBlock);
  delete line;
}

void SetLineFlagTo(EditorState& ed, TextLine& line, bool on, std::uint16_t mask) {
  const std::uint16_t before = line.flags & mask;
  if (on) {
    SetLineFlag(line, mask);
  } else {
    ClearLineFlag(line, mask);
  }
  if ((line.flags & mask) != before) ed.changes.linesChanged = true;
}

}  // namespace editor
