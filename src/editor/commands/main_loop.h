// The editor's main loop: one waiting key handled per pass (typed into the
// text, or fed to the key-sequence decoder and dispatched), otherwise the
// idle screen update in small steps that give way to the next key.
#pragma once

#include "editor/io/editor.h"

namespace editor {

struct EditorSession;

// Until quitEditor: a key in the typeahead is handled, else the idle update
// runs and, once nothing is owed to the screen, the loop sleeps until a key
// is pressed. A request to end the program, met by any poll, ends it once
// the command under way has stopped, after the modified texts are rescued.
void MainLoop(EditorSession& session);
// Takes one key from the typeahead. With nothing pending, a printable key
// (32 to 255 but 127) is typed; any other key joins the pending sequence,
// which is dispatched once it names a command, dropped when it names none,
// and shown on the message line while it is incomplete.
void HandleKey(EditorSession& session);
// The idle update's ten steps; returns as soon as a key is waiting.
void IdleUpdate(Editor& editor);
// The pending keys on the message line ("^K", "+" for an extended key),
// unless another key is already waiting.
void ShowPendingKeys(EditorSession& session);

}  // namespace editor
