// An editor session on a virtual PC for the tests of the main loop and the
// dispatcher: an edit started the editor's own way (StartSession) on a text
// of given lines, keys from the virtual keyboard, and the screen read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/editor_session.h"
#include "editor/commands/main_loop.h"
#include "editor/commands/start_session.h"
#include "editor/io/screen.h"
#include "editor/io/typeahead.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/split_join.h"
#include "editor/store/window_list.h"
#include "pc/virtual_pc.h"
#include "text_fixture.h"

namespace editor::testing {

class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(EditorSettings settings = {})
      : session(vpc.pc(), SwitcherValues{}, settings) {
    SetupVideo(session.editor);
  }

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

  void Press(std::string_view names) { vpc.keyboard.Press(names); }
  void Type(std::string_view text) { vpc.keyboard.Type(text); }

  // Cursor on line n, column c, with line n on window row `row`.
  void Place(int n, int c, int row = 1) {
    PutCursorOn(W(), n, c, row);
    TakeLineSnapshot(ed());
  }

  EditorState& ed() { return session.editor.store; }
  EditWindow& W() { return *ed().currentWindow; }
  TextLine* Line(int n) { return LineAt(W(), n); }
  int CursorLineNumber() { return LineNumberOf(*W().cursorLine); }
  std::vector<std::string> Lines() { return TextOf(FirstLineOf(W())); }
  std::string Row(int row, int first = 1, int last = pc::kScreenColumns) const {
    return vpc.RowText(row, first, last);
  }

  pc::VirtualPc vpc;
  EditorSession session;
};

}  // namespace editor::testing
