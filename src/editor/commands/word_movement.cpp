/*
 * Moves the cursor by words, scanning the line's buffer up to its capacity and leaving line
 * changes to the line movement commands.
 */
#include "editor/commands/word_movement.h"

#include "editor/commands/movement.h"
#include "editor/store/word_characters.h"

namespace editor {
namespace {

bool WordAt(const TextLine& line, int column) { return IsWordCharacter(line.CharAt(column)); }

}  // namespace

void WordLeft(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  if (w.cursorColumn <= 1) {
    if (w.cursorLine->prev != nullptr) {
      LineUp(ed);
      LineEnd(ed);
    }
    return;
  }
  const TextLine& line = *w.cursorLine;
  int c = w.cursorColumn;
  if (c > line.capacity()) c = line.capacity();
  // In "ab cd", column 5 steps back to 4 and stops at 3, giving column 4; from column 4 the first
  // step lands on the blank, so the scan runs on to "ab" and column 1.
  if (c > 0 && WordAt(line, c)) {
    --c;
    while (c > 0 && !WordAt(line, c)) --c;
    while (c > 0 && WordAt(line, c)) --c;
  } else {
    while (c > 0 && !WordAt(line, c)) --c;
    while (c > 0 && WordAt(line, c)) --c;
  }
  // The scan stops one before the word, or at 0 when it reaches the line's start, which gives
  // column 1.
  w.cursorColumn = static_cast<Column>(c + 1);
}

void WordRight(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  const TextLine& line = *w.cursorLine;
  if (w.cursorColumn >= LineLength(line) && line.next == nullptr) return;
  const int capacity = line.capacity();
  int c = w.cursorColumn;
  if (c > capacity) c = capacity;
  if (WordAt(line, c)) {
    while (c <= capacity && WordAt(line, c)) ++c;
    // A word that fills the buffer to its end skips this and leaves the cursor one past the
    // capacity.
    if (c <= capacity) {
      while (c <= capacity && !WordAt(line, c)) ++c;
      if (c > capacity) {
        LineEnd(ed);
        return;
      }
    }
  } else {
    while (c <= capacity && !WordAt(line, c)) ++c;
    // Only blanks or other non-word characters were left, so the move goes on to the next line.
    if (c > capacity) {
      LineDown(ed);
      w.cursorColumn = 1;
      return;
    }
  }
  w.cursorColumn = static_cast<Column>(c);
}

}  // namespace editor
