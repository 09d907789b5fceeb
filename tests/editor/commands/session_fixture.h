// The fixture of the tests of the main loop and the dispatcher: the editor
// fixture's helpers over a session made as the program makes one (support's
// session_rig.h), an edit started the editor's own way (StartSession) on a
// text of given lines, and the keys handled or the main loop run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../io/editor_fixture.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/main_loop.h"
#include "editor/commands/start_session.h"
#include "editor/io/typeahead.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/split_join.h"
#include "editor/store/window_list.h"
#include "session_rig.h"
#include "text_fixture.h"

namespace editor::testing {

class SessionTest : public EditorFixture<support::SessionRig> {
 protected:
  explicit SessionTest(EditorSettings settings = {}) : EditorFixture(settings) {}

  // A fresh edit whose first window shows the lines, as if loaded.
  EditWindow& Start(const std::vector<std::string>& lines) {
    StartSession(session);
    EXPECT_FALSE(session.commands.quitEditor);
    FillText(ed(), W(), lines);
    ed().fileWindowCount = 1;
    TakeLineSnapshot(ed());
    return W();
  }

  // Ends the edit without the file layer: the window and its text go.
  void Finish() {
    while (ed().currentWindow != nullptr) {
      EditWindow& w = W();
      if (!TextIsShared(w)) FreeText(ed(), w);
      ed().currentWindow = w.next != &w ? w.next : nullptr;
      ReturnWindowRecord(ed(), w);
    }
    ed().firstWindow = nullptr;
    ed().fileWindowCount = 0;
  }

  // The main loop until it ends or waits for a key the script does not hold.
  // True when it ended (the last window was closed).
  bool Run() {
    try {
      MainLoop(session);
      return true;
    } catch (const pc::KeyScriptExhausted&) {
      return false;
    }
  }
  // The keys pressed so far, handled one by one without any idle update.
  void HandleAll() {
    while (PollKeyboard(session.editor)) HandleKey(session);
  }

  // Cursor on line n, column c, with line n on window row `row`.
  void Place(int n, int c, int row = 1) {
    PutCursorOn(W(), n, c, row);
    TakeLineSnapshot(ed());
  }

  int CursorLineNumber() { return LineNumberOf(*W().cursorLine); }
};

}  // namespace editor::testing
