#include <algorithm>

#include "editor/commands/line_undo.h"
#include "editor/io/screen.h"
#include "editor/store/block_markers.h"
#include "editor/store/remembered_positions.h"
#include "editor/store/text_line.h"

namespace editor {
namespace {

// One block end back to its place at snapshot time. The saved column is
// the end's column then when the end was on this line; it is also taken
// when the end has left the line since.
void RestoreBlockEnd(EditorState& ed, TextPosition& end, const TextPosition& saved, const TextLine& line) {
  if (end.line == &line || saved.line == &line) end.column = saved.column;
  if (end.line != saved.line) {
    end.line = saved.line;
    ClearBlockHighlight(ed);
  }
}

}  // namespace

void RestoreLine(EditorState& ed) {
  const TextLine& snapshot = ed.lineSnapshot;
  if (snapshot.capacity() == 0) return;
  EditWindow& w = *ed.currentWindow;
  TextLine& line = *w.cursorLine;
  RestoreBlockEnd(ed, ed.blockBegin, ed.snapshotBlockBegin, line);
  RestoreBlockEnd(ed, ed.blockEnd, ed.snapshotBlockEnd, line);
  if (TestLineFlag(line, LineHasMarker) && !TestLineFlag(snapshot, LineHasMarker)) ClearMarkersOnLine(ed, line);
  line.flags = snapshot.flags;
  const int kept = std::min<int>(snapshot.capacity(), line.capacity());
  std::copy_n(snapshot.text.get() + 1, kept, line.text.get() + 1);
  std::fill(line.text.get() + 1 + kept, line.text.get() + 1 + line.capacity(), kBlank);
  w.cursorColumn = ed.snapshotColumn;
  w.firstShownColumn = 1;
  KeepCursorVisible(w);
  w.modified = true;
}

}  // namespace editor
