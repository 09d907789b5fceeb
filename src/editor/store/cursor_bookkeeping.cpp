/*
 * Rows are counted by walking the line chain from a window's topLine, and cursorLine, topLine and
 * cursorRow are moved together so that they keep agreeing. SyncCursorRow recounts the row from 1,
 * while ClampCursorRow and DetachLineFromWindows adjust the row they find, so it must be right
 * beforehand. The cursor placements need a current window that has lines.
 */
#include "editor/store/cursor_bookkeeping.h"

#include <algorithm>

#include "editor/store/window_list.h"

namespace editor {

void SyncCursorRow(EditWindow& window) {
  bool follows = false;
  for (const TextLine* p = window.topLine; p != nullptr; p = p->next) {
    if (p == window.cursorLine) {
      follows = true;
      break;
    }
  }
  // A cursor line above topLine is not met by the forward walk, so there is no row to count and
  // the window restarts at the cursor line.
  if (!follows) {
    window.topLine = window.cursorLine;
    window.cursorRow = 1;
    return;
  }
  window.cursorRow = 1;
  // One less than the number of text rows. With bottomRow 10 and firstTextRow 8 it is 2: for a
  // cursor line four below topLine, cursorRow rises to 3 and the last two steps move topLine
  // instead.
  const int rows = window.bottomRow - window.firstTextRow;
  for (const TextLine* p = window.topLine; p != nullptr && p != window.cursorLine;) {
    p = p->next;
    if (window.cursorRow > rows) {
      window.topLine = window.topLine->next;
    } else {
      ++window.cursorRow;
    }
  }
}

void SyncAllCursorRows(EditorState& ed) {
  ForEachWindowFrom(ed.firstWindow, [](EditWindow& w) { SyncCursorRow(w); });
}

void ClampCursorRow(EditWindow& window) {
  while (window.bottomRow - window.firstTextRow + 1 < window.cursorRow && window.topLine->next != nullptr) {
    window.topLine = window.topLine->next;
    --window.cursorRow;
  }
}

void DetachLineFromWindows(EditorState& ed, const TextLine& line) {
  const TextLine* l = &line;
  TextLine* replacement = ed.currentWindow != nullptr ? ed.currentWindow->cursorLine : nullptr;
  ForEachWindowFrom(ed.firstWindow, [&](EditWindow& w) {
    if (w.topLine == l) {
      if (l->prev == nullptr && l->next == nullptr) {
        w.cursorLine = w.topLine = replacement;
      } else if (l->prev == nullptr) {
        if (w.cursorLine == l) {
          w.cursorLine = l->next;
          w.cursorRow = 1;
        } else {
          --w.cursorRow;
        }
        w.topLine = l->next;
      } else {
        if (w.cursorLine == l) {
          w.cursorLine = l->prev;
          w.cursorRow = 1;
        }
        // The previous line takes the removed line's place on the top row, so a cursor further
        // down keeps its row.
        w.topLine = l->prev;
      }
      return;
    }
    if (w.cursorLine == l) {
      if (l->next == nullptr) {
        w.cursorLine = l->prev;
        --w.cursorRow;
      } else {
        w.cursorLine = l->next;
      }
      return;
    }
    // When the line lies above the cursor, the rows below it close up. The cursor passes to the
    // next line and keeps its row; on the text's last line it stays and its row drops by one.
    for (const TextLine* p = w.topLine; p != nullptr && p != w.cursorLine; p = p->next) {
      if (p == l) {
        if (w.cursorLine->next == nullptr) {
          --w.cursorRow;
        } else {
          w.cursorLine = w.cursorLine->next;
        }
        break;
      }
    }
  });
}

void HomeWindow(EditWindow& window) {
  window.cursorLine = window.topLine;
  window.cursorLineNumber = 1;
  window.cursorRow = 1;
  window.cursorColumn = 1;
  window.firstShownColumn = 1;
}

void GoTextStart(EditorState& ed) {
  // HomeWindow takes cursorLine from topLine, so topLine must be set first.
  ed.currentWindow->topLine = FirstLineOf(*ed.currentWindow);
  HomeWindow(*ed.currentWindow);
}

void GoLine(EditorState& ed, std::int32_t n) {
  EditWindow& w = *ed.currentWindow;
  TextLine* p = FirstLineOf(w);
  std::int32_t i = 1;
  while (p->next != nullptr && i < n) {
    p = p->next;
    ++i;
  }
  w.cursorLine = w.topLine = p;
  w.cursorRow = 1;
  w.cursorLineNumber = i;
}

void CursorToTopRow(EditorState& ed) {
  ed.currentWindow->cursorLine = ed.currentWindow->topLine;
  ed.currentWindow->cursorRow = 1;
}

void CursorToBottomRow(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  w.cursorLine = w.topLine;
  w.cursorRow = 1;
  while (w.cursorLine->next != nullptr && w.bottomRow - w.firstTextRow >= w.cursorRow) {
    ++w.cursorRow;
    w.cursorLine = w.cursorLine->next;
  }
}

void ClampColumnToCapacity(EditorState& ed) {
  EditWindow& w = *ed.currentWindow;
  // A line of capacity 0 (an empty line read with exact sizes) still has
  // column 1.
  if (w.cursorColumn > w.cursorLine->capacity()) w.cursorColumn = std::max<Column>(w.cursorLine->capacity(), 1);
}

void SetCursorColumn(EditorState& ed, Column c) { ed.currentWindow->cursorColumn = c; }

std::int32_t LineNumberOf(const TextLine& line) {
  std::int32_t n = 1;
  for (const TextLine* p = line.prev; p != nullptr; p = p->prev) ++n;
  return n;
}

}  // namespace editor
