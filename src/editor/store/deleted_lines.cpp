/*
 * Removed lines are kept in a doubly linked list that is filled and emptied at its newest end and
 * trimmed at its oldest, with deletedCount kept in step with the links.
 */
#include "editor/store/deleted_lines.h"

#include "editor/store/line_memory.h"
#include "editor/store/remembered_positions.h"

namespace editor {

void KeepDeletedLine(EditorState& ed, TextLine* line) {
  NoteLineListChanged(ed);
  if (ed.deletedLimit > 0) {
    // Room is made before the new line is linked: with a limit of 10 and 10 lines kept, one is
    // freed and the new line makes it 10 again.
    while (ed.deletedCount >= ed.deletedLimit && ed.deletedOldest != nullptr) {
      --ed.deletedCount;
      TextLine* oldest = ed.deletedOldest;
      ed.deletedOldest = oldest->prev;  // read before the line is freed
      FreeLine(ed, oldest);
      // With the last line gone, deletedNewest would still point at freed memory.
      if (ed.deletedOldest == nullptr) {
        ed.deletedCount = 0;
        ed.deletedNewest = nullptr;
      } else {
        ed.deletedOldest->next = nullptr;
      }
    }
  }
  ClearMarkersOnLine(ed, *line);
  if (ed.deletedLimit <= 0) {
    FreeLine(ed, line);
    return;
  }
  line->prev = nullptr;
  if (ed.deletedNewest == nullptr) {
    line->next = nullptr;
    ed.deletedNewest = ed.deletedOldest = line;
    ed.deletedCount = 1;
  } else {
    line->next = ed.deletedNewest;
    ed.deletedNewest->prev = line;
    ed.deletedNewest = line;
    ++ed.deletedCount;
  }
}

TextLine* TakeNewestDeletedLine(EditorState& ed) {
  if (ed.deletedCount == 0 || ed.deletedLimit <= 0 || ed.deletedNewest == nullptr) return nullptr;
  TextLine* line = ed.deletedNewest;
  NoteLineListChanged(ed);
  --ed.deletedCount;
  ed.deletedNewest = line->next;
  if (ed.deletedNewest != nullptr) {
    ed.deletedNewest->prev = nullptr;
  } else {
    ed.deletedOldest = nullptr;
    ed.deletedCount = 0;
  }
  // The old links lead into the store, so they are cut before the line is handed to the caller.
  line->next = line->prev = nullptr;
  line->flags = 0;
  return line;
}

}  // namespace editor
