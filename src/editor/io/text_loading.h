// Bringing files into the editor's windows: opening a file in the current
// window (sharing a text already open, loading it, or starting a new one),
// reading a file into a text at the cursor, and the file-name prompt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace editor {

struct Editor;
struct SwitcherValues;

// The four lines a new AUTOEXEC file starts with, which name the program's
// invocation in remarks (the launcher, not DOS, runs it).
std::array<std::string, 4> AutoexecStartLines(const SwitcherValues& switcher);

// The current window, just created or emptied, shows the named file: the
// text of another window that shows it, the file read in, or a new text
// (with the AUTOEXEC start lines when its base name is AUTOEXEC). errorFlag
// is set when it fails: a name longer than 64 characters (message 122), a
// device, a file that exists but cannot be read, a new name that cannot be
// created, or a whole read that did not complete.
void LoadFile(Editor& editor, std::string_view name);
// When another window shows the name, the current window shares its text.
bool FindOpenText(Editor& editor, std::string_view name);
// Inserts the file's lines at the cursor of the current window's text. As
// a block they become the block and the text is modified; otherwise the
// text is the file's, not modified, counted from line 1, with its line end.
// Lines that had to be cut are announced on the message line for a while.
// `opened`, when not -1, is a handle already open on the file, which the
// reading uses and closes.
void ReadTextFile(Editor& editor, std::string_view name, bool asBlock, pc::DosHandle opened = -1);

// Prompts on the message line with the remembered name as default; a
// non-empty answer is normalised (message 122 and an empty result when it
// would pass 64 characters) and remembered. Empty after Esc.
std::string AskFileName(Editor& editor, std::string_view prompt, std::string& remembered);

}  // namespace editor
