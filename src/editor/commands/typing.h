// Typing a character as the main loop and Literal character do it: into the
// text, then the cursor line and status line painted at once, before any
// idle redraw.
#pragma once

#include <cstdint>

#include "editor/io/editor.h"

namespace editor {

// Types the character at the cursor of the current window (nothing at
// column 132 or when the line cannot grow; that refusal leaves errorFlag
// clear once its message has been shown).
void TypeChar(Editor& editor, std::uint8_t ch);
// Waits for the next key and types it whatever its code, Ctrl-U included;
// of an extended key only its 0 (the scan code stays for the main loop).
void LiteralChar(Editor& editor);

}  // namespace editor
