// Line buffers and their memory: sizing, the room check that guards every
// allocation of the store, allocating, growing and freeing lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "editor/store/editor_state.h"
#include "editor/store/text_line.h"

namespace editor {

// Buffer size for a line that must hold position n: the smallest multiple
// of 8 above n, or exactly n + 1 while exactLineSizes is set. n is held to
// 0..32767.
inline int RoundLineSize(const EditorState& ed, int n) {
  n = n < 0 ? 0 : n > kMaxColumn ? kMaxColumn : n;
  return ed.exactLineSizes ? n + 1 : (n / 8 + 1) * 8;
}

// True when size bytes can be allocated and reserve bytes stay free.
inline bool HeapHasRoom(const EditorState& ed, std::size_t size, std::size_t reserve) {
  return ed.budget.HasRoom(size, reserve);
}

// A detached line of blanks with capacity >= n and flags 0; nil after
// message 41 (n above 132) or 35 (no room under memoryReserve).
TextLine* AllocLine(EditorState& ed, int n);

// A detached line of blanks whose buffer holds bufferSize bytes, with the
// room check under memoryReserve but no length limit; nil after message 35.
// For a line that takes over part of an existing one, as a split does.
TextLine* AllocLineOfSize(EditorState& ed, int bufferSize);

// A detached line of blanks whose buffer holds bufferSize bytes (capacity
// bufferSize - 1), with no limit or room check: for callers that checked
// HeapHasRoom (with kLineRecordSize added) themselves, as the file reader
// does. Nil only when the budget cannot hold it at all.
TextLine* MakeLineOfSize(EditorState& ed, int bufferSize);

// The record and buffer blocks of a new line, from the budget; false (and
// nothing taken) when the region cannot hold them.
inline bool TakeLineBlocks(EditorState& ed, int bufferSize, HeapBlock& record, HeapBlock& buffer) {
  record = ed.budget.Allocate(kLineRecordSize);
  if (!record.IsValid()) return false;
  buffer = ed.budget.Allocate(static_cast<std::size_t>(bufferSize));
  if (!buffer.IsValid()) {
    ed.budget.Release(record);
    return false;
  }
  return true;
}

// The detached ordinary line whose record and buffer are the memory at those
// blocks; its buffer's bytes are left for the caller to fill.
TextLine* PlaceLine(EditorState& ed, HeapBlock record, HeapBlock buffer, int bufferSize);

// Fills a read line's bufferSize positions: a blank, the characters (at
// most bufferSize - 1 of them) and blanks after them.
inline void PutBlanksAfter(std::uint8_t* text, int bufferSize, std::size_t characters) {
  // Most lines read get one blank after their characters: one store, no call.
  const std::size_t tail = static_cast<std::size_t>(bufferSize) - 1 - characters;
  if (tail == 1) {
    text[bufferSize - 1] = kBlank;
  } else if (tail > 1) {
    std::memset(text + 1 + characters, kBlank, tail);
  }
}
inline void PutReadCharacters(std::uint8_t* text, int bufferSize, std::span<const std::uint8_t> characters) {
  text[0] = kBlank;
  if (!characters.empty()) std::memcpy(text + 1, characters.data(), characters.size());
  PutBlanksAfter(text, bufferSize, characters.size());
}

// The same as MakeLineOfSize, holding the characters from position 1 (the
// buffer is made large enough for them) and blanks after them: a line read
// from a file. While the budget has no free blocks the line is packed
// (packed_lines.h); the budget's calls are the same either way. Inline: it
// runs once for every line a file has.
inline TextLine* MakeLineHolding(EditorState& ed, int bufferSize, std::span<const std::uint8_t> characters) {
  bufferSize = std::max(bufferSize, static_cast<int>(characters.size()) + 1);
  // Without free blocks both blocks are fresh memory, the buffer right after
  // the record: the line can be packed.
  const bool fresh = ed.budget.FreeBlockCount() == 0;
  HeapBlock record, buffer;
  if (!TakeLineBlocks(ed, bufferSize, record, buffer)) return nullptr;
  TextLine* line = nullptr;
  if (fresh && buffer.offset == record.offset + kLineRecordSize) line = ed.packed.Place(record.offset, bufferSize);
  std::uint8_t* text = nullptr;
  if (line != nullptr) {
    NoteLineListChanged(ed);
    text = line->text.OwnPositions();
  } else {
    line = PlaceLine(ed, record, buffer, bufferSize);
    text = ed.region.At(buffer.offset);
  }
  PutReadCharacters(text, bufferSize, characters);
  return line;
}

// On true, position n fits: capacity > n (capacity = n with exactLineSizes
// set), text unchanged. False after message 41 or 35, nothing changed. A
// line that already fits is never refused, whatever n.
bool GrowLine(EditorState& ed, TextLine& line, int n);

// Releases the buffer and the record; does not unlink. Every remembered
// position on the line (block ends, markers, the previous cursor position,
// the snapshot's block ends) is cleared first.
void FreeLine(EditorState& ed, TextLine* line);

// FreeLine for every line from first on along the next links, the budget's
// blocks given back in one step: the budget ends up exactly as freeing the
// lines one by one leaves it.
void FreeLines(EditorState& ed, TextLine* first);

// Sets or clears mask; reports changes.linesChanged when that changes the flag.
void SetLineFlagTo(EditorState& ed, TextLine& line, bool on, std::uint8_t mask);

// The budget's blocks of a line: its record, and its buffer (the one it
// refers to, or a packed line's own positions).
HeapBlock RecordBlockOf(const EditorState& ed, const TextLine& line);
HeapBlock BufferBlockOf(const EditorState& ed, const TextLine& line);

}  // namespace editor
