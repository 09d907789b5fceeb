/*
 * Characters are removed directly in a line's buffer, where text positions run from 1 to the
 * capacity and freed places become blanks; block ends and markers are corrected in the same call.
 * DeleteChar is the basic step that DeleteLeftChar and DeleteWord build on. Where two lines become
 * one, GrowLine makes the room before JoinNextLine runs. DeleteLine relinks the list instead, and
 * moves block ends and windows off the line before giving it up.
 */
#include "editor/commands/deletes.h"

#include <algorithm>

#include "editor/commands/movement.h"
#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/deleted_lines.h"
#include "editor/store/line_memory.h"
#include "editor/store/split_join.h"
#include "editor/store/word_characters.h"

namespace editor {
namespace {

// Block ends on a line that leaves the text move to its neighbours.
void MoveBlockOffLine(EditorState& ed, const TextLine& line) {
  const bool begins = ed.blockBegin.line == &line;
  const bool ends = ed.blockEnd.line == &line;
  if (begins && (ends || line.next == nullptr)) {
    ed.blockBegin.Clear();
    ed.blockEnd.Clear();
  } else if (begins) {
    ed.blockBegin = {line.next, 1};
  } else if (ends) {
    if (line.next != nullptr) {
      ed.blockEnd = {line.next, 1};
    } else if (line.prev != nullptr) {
      // One past the last character: a line above with 20 characters gives column 21.
      ed.blockEnd = {line.prev, static_cast<Column>(LineLength(*line.prev) + 1)};
    } else {
      ed.blockBegin.Clear();
      ed.blockEnd.Clear();
    }
  }
}

}  // namespace

void DeleteChar(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  const int c = w.cursorColumn;
  if (c > line.capacity() || c < 1) return;
  w.modified = true;
  std::uint8_t* text = line.text.get();
  // With capacity 10 and c 4, positions 5 to 10 move to 4 to 9 and position 10 is blanked. With c
  // at the capacity the copied range is empty.
  std::copy(text + c + 1, text + line.capacity() + 1, text + c);
  text[line.capacity()] = kBlank;
  ShiftBlockColumns(ed, line, static_cast<Column>(c), -1);
  DropEmptyBlock(ed);
  ShiftMarkerColumns(ed, line, static_cast<Column>(c + 1), -1);
}

void DeleteLeftChar(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  if (w.cursorColumn > 1) {
    // If the new column is still beyond the capacity, DeleteChar returns at once and only the
    // cursor has moved.
    --w.cursorColumn;
    DeleteChar(ed);
    return;
  }
  TextLine* const above = w.cursorLine->prev;
  if (above == nullptr) return;
  // The joined line's room is made before anything moves: a join refused
  // ("Line too long", no memory) leaves cursor and Modified as they were.
  if (!GrowLine(ed, *above, LineLength(*above) + LineLength(*w.cursorLine))) return;
  w.modified = true;
  LineUp(ed);
  LineEnd(ed);
  JoinNextLine(ed);
  SyncAllCursorRows(ed);
  ed.changes.completeRedrawDue = true;
}

bool DeleteWord(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  const int c = w.cursorColumn;
  ed.changes.completeRedrawDue = true;
  if (c > LineLength(line)) {
    if (line.next == nullptr) return true;
    // As in DeleteLeftChar: a refused join changes nothing.
    if (!GrowLine(ed, line, std::max<int>(c - 1, LineLength(line)) + LineLength(*line.next))) return true;
    w.modified = true;
    JoinNextLine(ed);
    return true;
  }
  const std::uint8_t first = line.CharAt(c);
  if (first != kBlank) {
    const bool word = IsWordCharacter(first);
    // c stays fixed while the text moves left under it: "foo  bar" at column 1 loses three
    // letters, then two blanks, leaving "bar". The length test in the second loop ends it once
    // only blank filling is left.
    auto sameClass = [&](std::uint8_t ch) { return ch != kBlank && IsWordCharacter(ch) == word; };
    while (c <= line.capacity() && sameClass(line.CharAt(c))) DeleteChar(ed);
  }
  while (line.CharAt(c) == kBlank && c <= LineLength(line)) DeleteChar(ed);
  return false;
}

void DeleteToLineEnd(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  const Column c = w.cursorColumn;
  if (c > line.capacity() || c < 1) return;
  std::fill(line.text.get() + c, line.text.get() + line.capacity() + 1, kBlank);
  w.modified = true;
  // The block's first characters are erased here, so it now starts on the next line, or vanishes
  // if it also ended here or no line follows.
  if (ed.blockBegin.line == &line && ed.blockBegin.column > c) {
    ClearLineFlag(line, LineInBlock);
    if (line.next == nullptr || ed.blockEnd.line == &line) {
      ed.blockBegin.Clear();
      ed.blockEnd.Clear();
    } else {
      ed.blockBegin = {line.next, 1};
    }
  }
  // Begin 3, end 12 and c 8 give end 8.
  if (ed.blockEnd.line == &line && ed.blockEnd.column > c) ed.blockEnd.column = c;
  if (TestLineFlag(line, LineHasMarker)) {
    for (TextMarker& marker : ed.markers) {
      if (marker.line == &line && marker.column > c) marker.column = c;
    }
  }
}

void DeleteLine(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  TextLine* line = w.cursorLine;
  w.modified = true;
  const bool wasLast = line->next == nullptr;
  if (wasLast) {
    // An empty line takes the last line's place, so the cursor always has a line to stand on.
    TextLine* blank = AllocLine(ed, 1);
    if (blank == nullptr) return;
    blank->prev = line->prev;
    if (line->prev != nullptr) line->prev->next = blank;
    if (w.topLine == line) w.topLine = blank;
    w.cursorLine = blank;
  } else if (line->prev == nullptr) {
    w.topLine = w.cursorLine = line->next;
    line->next->prev = nullptr;
  } else {
    if (w.topLine == line) w.topLine = line->next;
    w.cursorLine = line->next;
    line->next->prev = line->prev;
    line->prev->next = line->next;
  }
  MoveBlockOffLine(ed, *line);
  // The line's own links still lead to its old neighbours, which is what the
  // other windows are moved to.
  DetachLineFromWindows(ed, *line);
  // An empty last line was replaced by another empty one, so it is freed; repeating the command at
  // the end of the text adds no more entries to the deleted lines. Past this point line must not
  // be used.
  if (LineLength(*line) > 0 || !wasLast) {
    KeepDeletedLine(ed, line);
  } else {
    FreeLine(ed, line);
  }
  w.cursorColumn = 1;
  SyncAllCursorRows(ed);
  ed.changes.completeRedrawDue = true;
}

}  // namespace editor
