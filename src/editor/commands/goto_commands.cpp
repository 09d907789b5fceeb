/*
 * Both commands offer the cursor's present place as the prompt's default and then move the current
 * window's cursor.
 */
#include "editor/commands/goto_commands.h"

#include "editor/commands/movement.h"
#include "editor/io/idle_update.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/store/cursor_bookkeeping.h"

namespace editor {

void GotoLine(Editor& editor) {
  const bool interruptible = editor.display.redrawInterruptible;
  // The count must run to its end, since the prompt reads cursorLineNumber next; the caller's
  // setting is put back afterwards.
  editor.display.redrawInterruptible = false;
  CountLineNumbers(editor);
  editor.display.redrawInterruptible = interruptible;
  const std::int32_t n =
      AskNumber(editor, MessageText(kMessageGotoLine), editor.store.currentWindow->cursorLineNumber);
  if (n != 0) GoLine(editor.store, n);
}

void GotoColumn(Editor& editor) {
  EditWindow& w = *editor.store.currentWindow;
  const std::int32_t n = AskNumber(editor, MessageText(kMessageGotoColumn), w.cursorColumn);
  // The range is checked before the cast to Column, so 133 leaves the cursor alone.
  if (n >= 1 && n <= kLastCursorColumn) w.cursorColumn = static_cast<Column>(n);
}

}  // namespace editor
