#include "editor/commands/movement.h"

#include <algorithm>

#include "editor/store/cursor_bookkeeping.h"

namespace editor {

void CharLeft(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  if (w.cursorColumn >= 2) --w.cursorColumn;
}

void CharRight(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  if (w.cursorColumn < kLastCursorColumn) ++w.cursorColumn;
}

std::int16_t LineUp(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  if (w.cursorLine->prev == nullptr) return 0;
  w.cursorLine = w.cursorLine->prev;
  --w.cursorLineNumber;
  // On row 1 there is no row above, so the window scrolls and the row number stays.
  if (w.cursorRow <= 1) {
    w.topLine = w.cursorLine;
    return 1;
  }
  --w.cursorRow;
  return 0;
}

std::int16_t LineDown(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  if (w.cursorLine->next == nullptr) return 0;
  w.cursorLine = w.cursorLine->next;
  ++w.cursorLineNumber;
  // In a window of 20 rows, a cursor on row 20 stays there while the top line moves on by one.
  if (w.cursorRow >= WindowHeight(w)) {
    w.topLine = w.topLine->next;
    return -1;
  }
  ++w.cursorRow;
  return 0;
}

std::int16_t ScrollUp(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  if (w.topLine->prev == nullptr) return 0;
  w.topLine = w.topLine->prev;
  // On the last row the cursor's line would slide out of view, so the cursor takes the line before
  // it; elsewhere it keeps its line, now one row lower.
  if (w.cursorRow >= WindowHeight(w)) {
    w.cursorLine = w.cursorLine->prev;
    --w.cursorLineNumber;
  } else {
    ++w.cursorRow;
  }
  return 1;
}

std::int16_t ScrollDown(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  // Scrolling goes on until the text's last line is the top line, even if rows below it are blank.
  if (w.topLine->next == nullptr) return 0;
  w.topLine = w.topLine->next;
  if (w.cursorRow <= 1) {
    w.cursorLine = w.cursorLine->next;
    ++w.cursorLineNumber;
  } else {
    --w.cursorRow;
  }
  return -1;
}

void PageDown(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  // Height minus one steps: a window of 20 rows moves 19 lines, so the old bottom line becomes the
  // new top line.
  for (int i = 1; i < WindowHeight(w) && w.topLine->next != nullptr; ++i) {
    w.topLine = w.topLine->next;
    if (w.cursorLine->next != nullptr) {
      w.cursorLine = w.cursorLine->next;
      ++w.cursorLineNumber;
    } else {
      // The cursor is already on the last line, so it rises a row as the window moves on beneath
      // it.
      --w.cursorRow;
    }
  }
}

void PageUp(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  for (int i = 1; i < WindowHeight(w); ++i) {
    if (w.topLine->prev != nullptr) {
      w.topLine = w.topLine->prev;
      w.cursorLine = w.cursorLine->prev;
      --w.cursorLineNumber;
    } else {
      // With the first line at the top nothing is left to scroll, and the remaining steps move the
      // cursor up towards that line.
      LineUp(ed);
    }
  }
}

void TextEnd(EditorState& ed) {
  while (ed.currentWindow->cursorLine->next != nullptr) LineDown(ed);
  LineEnd(ed);
}

void LineStart(EditorState& ed) { ed.currentWindow->cursorColumn = 1; }

void LineEnd(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  // One past the last character, but at most 132: a line of 140 characters puts the cursor on
  // column 132, inside its text.
  w.cursorColumn = static_cast<Column>(std::min<int>(LineLength(*w.cursorLine) + 1, kLastCursorColumn));
}

}  // namespace editor
