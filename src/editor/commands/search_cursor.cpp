#include "editor/commands/search_cursor.h"

#include <algorithm>

#include "editor/store/text_line.h"

namespace editor {

bool CursorLineDown(EditWindow& window) {
  TextLine* next = window.cursorLine->next;
  if (next == nullptr) return false;
  window.cursorLine = next;
  ++window.cursorLineNumber;
  if (window.cursorRow >= window.TextRows()) {
    window.topLine = window.topLine->next;
  } else {
    ++window.cursorRow;
  }
  return true;
}

bool CursorLineUp(EditWindow& window) {
  TextLine* prev = window.cursorLine->prev;
  if (prev == nullptr) return false;
  window.cursorLine = prev;
  --window.cursorLineNumber;
  if (window.cursorRow <= 1) {
    window.topLine = prev;
  } else {
    --window.cursorRow;
  }
  return true;
}

void CursorToLineEnd(EditWindow& window) {
  window.cursorColumn = static_cast<Column>(std::min<int>(LineLength(*window.cursorLine) + 1, kMaxLineRequest));
}

void WalkCursorToLine(EditWindow& window, TextLine* target, bool down) {
  while (window.cursorLine != target && (down ? CursorLineDown(window) : CursorLineUp(window))) {
  }
  if (window.cursorLine != target) {
    window.topLine = window.cursorLine = target;
    window.cursorRow = 1;
  }
}

}  // namespace editor
