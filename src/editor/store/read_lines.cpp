#include "editor/store/read_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "editor/store/line_memory.h"

namespace editor {
namespace {

// The bytes a rounded copy of n characters reads and writes.
std::size_t RoundedCopySize(std::size_t n) { return std::max<std::size_t>(32, (n + 15) / 16 * 16); }
static_assert(PackedLines::kFollowSlack >= 32, "a rounded copy stays within a followed line's slack");

// Copies n characters in whole 16-byte moves, at least two: no call and no
// choice by length for the short lines most files have.
void CopyRounded(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  std::memcpy(to, from, 16);
  std::memcpy(to + 16, from + 16, 16);
  for (std::size_t k = 32; k < n; k += 16) std::memcpy(to + k, from + k, 16);
}

}  // namespace

int ReadLineBufferSize(const EditorState& ed, std::size_t characters, int spareColumns) {
  const int length = static_cast<int>(characters);
  return std::max(RoundLineSize(ed, length + spareColumns), length + 1);
}

std::size_t MakeReadLines(EditorState& ed, std::span<const ReadCharacters> pieces, int spareColumns, TextLine*& tail,
                          const std::uint8_t* readableEnd) {
  if (ed.budget.FreeBlockCount() != 0) return 0;
  std::array<int, kReadLinesPerStep> sizes;
  std::size_t made = 0;
  std::uint32_t ordinary = 0;  // lines PlaceLine made (it notes each one)
  while (made < pieces.size()) {
    const std::span<const ReadCharacters> step = pieces.subspan(made, std::min(kReadLinesPerStep, pieces.size() - made));
    std::size_t total = 0;
    for (std::size_t i = 0; i < step.size(); ++i) {
      sizes[i] = ReadLineBufferSize(ed, step[i].size(), spareColumns);
      total += kLineRecordSize + HeapBudget::RoundToGranule(static_cast<std::size_t>(sizes[i]));
    }
    // Without free blocks the high-water mark only rises, so room for all
    // of them means each line's own check would pass.
    if (!HeapHasRoom(ed, total, ed.memoryReserve)) break;
    const HeapBlock blocks = ed.budget.TakeFresh(total);
    if (!blocks.IsValid()) break;

    // Each line's record block follows the last line's buffer block, its
    // buffer block right after the record: as Allocate would hand them out.
    std::size_t record = blocks.offset;
    TextLine* last = tail;
    PackedLines::Following following;
    bool inRun = false;  // `following` continues the last run
    for (std::size_t i = 0; i < step.size(); ++i) {
      const ReadCharacters piece = step[i];
      const int bufferSize = sizes[i];
      const int capacity = bufferSize - 1;
      TextLine* line = nullptr;
      if (capacity <= kMaxPackedCapacity) {
        if (!inRun) inRun = ed.packed.BeginFollowing(record, following);
        if (inRun) line = ed.packed.Follow(following, capacity);
      }
      if (line != nullptr && readableEnd != nullptr &&
          RoundedCopySize(piece.size()) <= static_cast<std::size_t>(readableEnd - piece.data())) {
        // The copy's excess lands in the line's blank and in the slack after
        // it, which the next line overwrites.
        std::uint8_t* text = line->text.OwnPositions();
        text[0] = kBlank;
        CopyRounded(text + 1, piece.data(), piece.size());
        PutBlanksAfter(text, bufferSize, piece.size());
      } else if (line != nullptr) {
        PutReadCharacters(line->text.OwnPositions(), bufferSize, piece);
      } else {
        // A checkpoint or pages due, a new run, a line too long to pack or
        // the packed area full: the line is placed on its own.
        if (inRun) {
          ed.packed.EndFollowing(following, record);
          inRun = false;
        }
        line = ed.packed.Place(record, bufferSize);
        if (line != nullptr) {
          PutReadCharacters(line->text.OwnPositions(), bufferSize, piece);
        } else {
          const HeapBlock recordBlock{record, kLineRecordSize};
          const HeapBlock bufferBlock{record + kLineRecordSize,
                                      HeapBudget::RoundToGranule(static_cast<std::size_t>(bufferSize))};
          line = PlaceLine(ed, recordBlock, bufferBlock, bufferSize);
          PutReadCharacters(ed.region.At(bufferBlock.offset), bufferSize, piece);
          ++ordinary;
        }
      }
      line->prev = last;
      last->next = line;
      last = line;
      record += kLineRecordSize + HeapBudget::RoundToGranule(static_cast<std::size_t>(bufferSize));
    }
    if (inRun) ed.packed.EndFollowing(following, record);
    tail = last;
    made += step.size();
  }
  ed.changes.lineListGeneration += static_cast<std::uint32_t>(made) - ordinary;
  return made;
}

}  // namespace editor
