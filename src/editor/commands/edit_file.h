// The editor's single entry point.
#pragma once

#include <string_view>

namespace editor {

struct EditorSession;

// Edits the file (a DOS name of up to 255 characters) on the editor's own
// screen until the user leaves its last window. Only what was written to
// disk, the deleted lines and the search texts outlive the call. False when
// the file could not be opened (its message has been shown). A request to
// end the program meanwhile rescues the modified texts and ends it; a fatal
// error (an exception) rescues them and goes on with their names added.
bool EditFile(EditorSession& session, std::string_view name);
// Loads the file into the first window; when that fails the window goes and
// quitEditor is set.
void LoadFirstFile(EditorSession& session, std::string_view name);

}  // namespace editor
