/*
 * Makes, grows and frees the store's lines, each accounted in the budget as two blocks, a record
 * and a buffer. New lines pass from a room check through the budget to PlaceLine, which turns the
 * two offsets into a usable line. Freeing goes the other way: the blocks are worked out from the
 * line itself, so that must happen while its record is still intact. Packed lines need the packed
 * area to translate their addresses into budget offsets.
 */
#include "editor/store/line_memory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "editor/store/message_numbers.h"
#include "editor/store/remembered_positions.h"

namespace editor {

namespace {

void ReleaseBlock(EditorState& ed, HeapBlock block) {
  ed.budget.Release(block);
  ed.region.Drop(block.offset, block.size);
}

}  // namespace

TextLine* PlaceLine(EditorState& ed, HeapBlock record, HeapBlock buffer, int bufferSize) {
  NoteLineListChanged(ed);
  ed.region.Claim(record.offset, kLineRecordSize);
  ed.region.Claim(buffer.offset, static_cast<std::size_t>(bufferSize));
  auto* line = new (ed.region.At(record.offset)) TextLine;
  line->text.Refer(ed.region.At(buffer.offset), static_cast<Column>(bufferSize - 1));
  return line;
}

HeapBlock RecordBlockOf(const EditorState& ed, const TextLine& line) {
  const std::size_t offset = line.text.IsPacked() ? ed.packed.RecordOffsetOf(&line) : ed.region.OffsetOf(&line);
  return {offset, kLineRecordSize};
}

HeapBlock BufferBlockOf(const EditorState& ed, const TextLine& line) {
  // Capacity leaves out position 0, hence the + 1; rounding gives back the size the budget handed
  // out. Capacity 9 means 10 bytes, a block of 16.
  const std::size_t size = HeapBudget::RoundToGranule(static_cast<std::size_t>(line.capacity()) + 1);
  // A packed line's own positions are accounted right after its record.
  if (line.text.IsInline()) return {ed.packed.RecordOffsetOf(&line) + kLineRecordSize, size};
  // Also reached by a packed line that has grown: its record stays packed, but its buffer is in
  // the region.
  return {ed.region.OffsetOf(line.text.get()), size};
}

TextLine* MakeLineOfSize(EditorState& ed, int bufferSize) {
  if (bufferSize < 1) bufferSize = 1;
  HeapBlock record, buffer;
  if (!TakeLineBlocks(ed, bufferSize, record, buffer)) return nullptr;
  TextLine* line = PlaceLine(ed, record, buffer, bufferSize);
  std::fill_n(line->text.get(), bufferSize, kBlank);
  return line;
}

TextLine* AllocLineOfSize(EditorState& ed, int bufferSize) {
  // Record and buffer are checked as one sum, so a line is never begun with room for only half of
  // it.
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
  // The limit applies to the request, not the result: n = 132 passes and normally gets 136 bytes,
  // capacity 135.
  return AllocLineOfSize(ed, RoundLineSize(ed, n));
}

bool GrowLine(EditorState& ed, TextLine& line, int n) {
  if (line.capacity() > n) return true;
  if (n > kMaxLineRequest) {
    ed.ReportError(kMessageLineTooLong);
    return false;
  }
  const int size = RoundLineSize(ed, n);
  // Only the new buffer is counted, as the record stays; the old buffer is still held until its
  // text is copied.
  if (!HeapHasRoom(ed, static_cast<std::size_t>(size), ed.memoryReserve)) {
    ed.ReportError(kMessageInsufficientMemory);
    return false;
  }
  const HeapBlock block = ed.budget.Allocate(static_cast<std::size_t>(size));
  if (!block.IsValid()) {
    ed.ReportError(kMessageInsufficientMemory);
    return false;
  }
  ed.region.Claim(block.offset, static_cast<std::size_t>(size));
  std::uint8_t* buffer = ed.region.At(block.offset);
  // Here n >= capacity, so size >= kept and the copy fits. Capacity 15 grown for n = 20 gets 24
  // bytes: 16 copied, 8 blanked.
  const int kept = line.capacity() + 1;
  std::copy_n(line.text.get(), kept, buffer);
  std::fill(buffer + kept, buffer + size, kBlank);
  // Must come before Refer, after which the line would name the new buffer as its block.
  ReleaseBlock(ed, BufferBlockOf(ed, line));
  const bool wasInline = line.text.IsInline();
  line.text.Refer(buffer, static_cast<Column>(size - 1));
  if (wasInline) ed.packed.Outgrown(&line);
  return true;
}

void FreeLine(EditorState& ed, TextLine* line) {
  if (line == nullptr) return;
  ForgetLinePositions(ed, *line);
  NoteLineListChanged(ed);
  // Both blocks are read from the record, so they are taken before Forget and the destructor.
  const HeapBlock record = RecordBlockOf(ed, *line);
  const HeapBlock buffer = BufferBlockOf(ed, *line);
  if (line->text.IsPacked()) ed.packed.Forget(line);
  line->~TextLine();
  // The record first: lines read together and freed in their order then
  // keep adding to one free block (the budget ends up the same either way).
  ReleaseBlock(ed, record);
  ReleaseBlock(ed, buffer);
}

void FreeLines(EditorState& ed, TextLine* first) {
  if (first == nullptr) return;
  NoteLineListChanged(ed);
  // The lines' blocks, neighbours joined: a text read in one go is a few
  // long spans, whatever its number of lines.
  std::vector<HeapBlock> spans;
  auto add = [&spans](HeapBlock block) {
    if (!spans.empty() && spans.back().offset + spans.back().size == block.offset)
      spans.back().size += block.size;
    else
      spans.push_back(block);
  };
  for (TextLine* line = first; line != nullptr;) {
    TextLine* next = line->next;
    ForgetLinePositions(ed, *line);
    add(RecordBlockOf(ed, *line));
    add(BufferBlockOf(ed, *line));
    if (line->text.IsPacked()) ed.packed.Forget(line);
    line->~TextLine();
    line = next;
  }
  // Released in any order, blocks leave the same free list; by offset,
  // joined again, each span merges with the free blocks around it once.
  std::sort(spans.begin(), spans.end(), [](HeapBlock a, HeapBlock b) { return a.offset < b.offset; });
  // Index of the last joined span; it never passes i, so joining in place is sound. (0, 64), (64,
  // 32), (128, 16) become (0, 96), (128, 16).
  std::size_t joined = 0;
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[joined].offset + spans[joined].size == spans[i].offset)
      spans[joined].size += spans[i].size;
    else
      spans[++joined] = spans[i];
  }
  spans.resize(joined + 1);
  // Highest first, so a span ending at the high-water mark lowers it before the spans below are
  // released.
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) ReleaseBlock(ed, *span);
}

void SetLineFlagTo(EditorState& ed, TextLine& line, bool on, std::uint8_t mask) {
  const std::uint8_t before = line.flags & mask;
  if (on) {
    SetLineFlag(line, mask);
  } else {
    ClearLineFlag(line, mask);
  }
  // Only ever raises linesChanged; setting a flag that is already set leaves it as it was.
  if ((line.flags & mask) != before) ed.changes.linesChanged = true;
}

}  // namespace editor
