/*
 * Composes messages in a buffer and copies its visible part to the screen as a separate step. The
 * functions share messageColumn, the 1-based place of the next character: clearing resets it,
 * appending moves it on and painting ignores it. ShowMessage replaces the old message, while
 * several appends before one paint build a line from parts.
 */
#include "editor/io/message_line.h"

#include <algorithm>

#include "editor/io/editor.h"
#include "editor/io/messages.h"
#include "editor/io/screen.h"

namespace editor {

void ClearMessageLine(Editor& editor) {
  MessageLine& line = editor.display.messageLine;
  std::fill_n(line.text.begin(), pc::kScreenColumns, std::uint8_t{' '});
  line.messageColumn = 1;
  editor.display.cursorDirty = true;
}

void AppendMessage(Editor& editor, std::string_view text) {
  // An empty text leaves the hardware cursor alone too, so ShowMessage with "" just blanks the
  // row.
  if (text.empty()) return;
  MessageLine& line = editor.display.messageLine;
  const int at = line.messageColumn - 1;
  const int room = std::max(0, kMessageLineSize - at);
  const int stored = std::min<int>(room, static_cast<int>(text.size()));
  std::copy_n(text.begin(), stored, line.text.begin() + at);
  // The column stops one past the buffer's end, where room is 0 and further appends store nothing.
  line.messageColumn = static_cast<std::int16_t>(std::min<int>(line.messageColumn + static_cast<int>(text.size()),
                                                               kMessageLineSize + 1));
  // The cursor stays on the screen even when the text runs past column 80.
  editor.pc.video.SetCursor(std::min<int>(line.messageColumn, pc::kScreenColumns), editor.video.messageRow);
}

void ShowMessageLine(Editor& editor) {
  const MessageLine& line = editor.display.messageLine;
  for (int k = 0; k < pc::kScreenColumns; ++k) editor.video.rowBuffer[k] = {line.text[k], editor.video.attributes.message};
  WriteRow(editor, editor.video.messageRow);
}

void ShowMessage(Editor& editor, std::string_view text) {
  ClearMessageLine(editor);
  AppendMessage(editor, text);
  ShowMessageLine(editor);
}

void ShowWorking(Editor& editor) { ShowMessage(editor, MessageText(kMessageWorking)); }

}  // namespace editor
