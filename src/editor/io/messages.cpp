#include "editor/io/messages.h"

#include "editor/io/editor.h"
#include "editor/io/message_line.h"
#include "editor/io/prompts.h"
#include "editor/io/typeahead.h"

namespace editor {

void ReportError(Editor& editor, int number) {
  // Keys typed ahead of the error are not taken as its answer.
  EmptyTypeahead(editor);
  editor.store.errorFlag = true;
  const std::string text = MessageText(number) + "-" + MessageText(kMessagePressEsc);
  constexpr char kEscOnly[] = {27, 0};
  AskKeyFromSet(editor, text, kEscOnly);
  EmptyTypeahead(editor);
  editor.display.cursorDirty = true;
  ClearMessageLine(editor);
}

}  // namespace editor
