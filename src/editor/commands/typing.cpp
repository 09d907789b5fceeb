#include "editor/commands/typing.h"

#include "editor/commands/editing.h"
#include "editor/io/message_line.h"
#include "editor/io/screen.h"
#include "editor/io/typeahead.h"

namespace editor {

void TypeChar(Editor& editor, std::uint8_t ch) {
  if (!StoreTypedChar(editor.store, ch)) {
    // The refusal's message has been shown; no dispatcher clears the flag
    // after a typed key, and the next command would take it for its own
    // failure.
    editor.store.errorFlag = false;
    return;
  }
  EditWindow& w = *editor.store.currentWindow;
  KeepCursorVisible(w);
  PlaceCursor(editor);
  PaintWindowLine(editor, w.cursorLine, w.firstTextRow + w.cursorRow - 1, w.firstShownColumn);
  PaintStatusLine(editor, w);
  editor.display.screenDirty = true;
}

void LiteralChar(Editor& editor) {
  ClearMessageLine(editor);
  editor.keyboard.abortable = false;
  const std::uint8_t key = WaitForKey(editor);
  TypeChar(editor, key);
}

}  // namespace editor
