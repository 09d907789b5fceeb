// The message line at messageRow: a buffer that texts are composed in and
// that only ShowMessageLine puts on the screen.
#pragma once

#include <string_view>

namespace editor {

struct Editor;

// Blanks the first 80 positions, messageColumn := 1, sets cursorDirty.
// The screen is not touched.
void ClearMessageLine(Editor& editor);
// Copies a non-empty text into the buffer at messageColumn (what lies past
// the buffer's 255 positions is dropped), advances messageColumn by its
// length and puts the hardware cursor after it. Does not repaint.
void AppendMessage(Editor& editor, std::string_view text);
// The first 80 characters of the buffer in the message attribute on
// messageRow, characters as they are.
void ShowMessageLine(Editor& editor);
// ClearMessageLine, AppendMessage(text), ShowMessageLine.
void ShowMessage(Editor& editor, std::string_view text);
// ShowMessage of " Working".
void ShowWorking(Editor& editor);

}  // namespace editor
