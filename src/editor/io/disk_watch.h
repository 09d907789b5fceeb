// Files the editor's texts came from, watched for what other programs do
// to them. Each text remembers its file's state (size, modification time,
// identity) when it was read or last saved, and a save over that file asks
// first when the file changed since. While a text is modified, this run
// holds a lock on its file (the host drops it when the program ends in any
// way, a kill included), by which another BootFlip editor that opens the
// file learns that it is being edited here.
#pragma once

#include <string_view>

namespace editor {

struct Editor;

// The current window's text came from, or was saved to, the named file.
void NoteFileOnDisk(Editor& editor, std::string_view name);
// Before the current window's text is saved over the named file: true when
// the file is as it was read or last saved (or nothing is known of it), or
// when the user answers Y to the question; false after N or Esc (abortFlag
// set after Esc). The file and the text are left as they are.
bool MayReplaceFileOnDisk(Editor& editor, std::string_view name);
// True when another run holds the lock of a modified text on the file.
bool EditedElsewhere(Editor& editor, std::string_view name);
// Takes the lock of every modified text's file that has none; lets go of
// the locks of texts no longer modified or no longer open, and forgets the
// state of texts no longer open. Run when the editor is idle.
void KeepEditLocks(Editor& editor);
// Lets go of every lock and forgets every file's state, as the edit ends.
void ReleaseEditLocks(Editor& editor);

}  // namespace editor
