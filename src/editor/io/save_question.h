// The question asked before a window whose text was changed is closed.
#pragma once

namespace editor {

struct Editor;

// True when the current window may close: its text is unchanged, another
// window shows it, the user said N, or said Y and the text was saved to a
// file (a "NONAME" text through Save as). False after Esc, after a failed
// save and after one that only sent the text to a device: the window stays
// open with its text.
bool AskSaveModified(Editor& editor);

}  // namespace editor
