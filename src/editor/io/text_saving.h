// Writing texts from the editor's windows: the whole text of the current
// window to a file with a backup, the block to a file of its own, the Write
// block command and the prompt-and-write core of Save as.
#pragma once

#include <string_view>

namespace editor {

struct Editor;

// The current window's whole text goes to the named file through a
// temporary file, the former file becoming its backup (none for a file
// whose own extension is BAK); then every window of the text is marked not
// modified. A device takes the text without Ctrl-Z and the text stays
// modified. On any failure or abort nothing on disk changes, the text stays
// modified and errorFlag is set. lastWindow: the keyboard is not polled.
void WriteText(Editor& editor, std::string_view name, bool lastWindow);
// The block's characters to the named file (no backup; an existing file is
// replaced only when the whole block is on disk). modified is not touched.
void WriteBlockFile(Editor& editor, std::string_view name);

// The Write block command: message 26 without a block, else asks for a
// name (remembered) and, for an existing file, whether to overwrite it.
void WriteBlockCommand(Editor& editor);
// Save as: asks for a name (starting empty), whether to overwrite an
// existing file, writes the text and, when that worked, every window of the
// text takes the new name.
void SaveTextAs(Editor& editor);

}  // namespace editor
