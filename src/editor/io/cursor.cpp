/*
 * Maps a window's text position to the hardware cursor and scrolls sideways to keep it in view.
 * PlaceCursor does not scroll, so KeepCursorVisible has to run first when the column may have left
 * the screen.
 */
#include "editor/io/editor.h"
#include "editor/io/screen.h"

namespace editor {

void SetCursorShape(Editor& editor, std::uint16_t shape) { editor.pc.video.SetCursorShape(shape); }

void SetInsertCursor(Editor& editor, bool insert) {
  SetCursorShape(editor, insert ? editor.video.insertCursor : editor.video.overwriteCursor);
  editor.pc.keyboard.SetInsertActive(insert);
}

void PlaceCursor(Editor& editor) {
  const EditWindow& w = *editor.store.currentWindow;
  SetInsertCursor(editor, w.insertMode);
  editor.pc.video.SetCursor(w.cursorColumn - w.firstShownColumn + 1, w.firstTextRow + w.cursorRow - 1);
  editor.display.cursorDirty = false;
}

void KeepCursorVisible(EditWindow& window) {
  const int c = window.cursorColumn;
  if (c < window.firstShownColumn)
    window.firstShownColumn = static_cast<Column>(c);
  else if (c > window.firstShownColumn + pc::kScreenColumns - 1)
    window.firstShownColumn = static_cast<Column>(c - (pc::kScreenColumns - 1));
}

}  // namespace editor
