/*
 * Carries out the window and file commands against the current window, redrawing through the
 * screenDirty flag. Adding a window goes in stages: split, select the new part, ask for a name,
 * load. The file window count rises only when the load ended without error or abort; otherwise the
 * split is taken back.
 */
#include "editor/commands/window_commands.h"

#include <string>

#include "editor/commands/goto_position.h"
#include "editor/commands/window_layout.h"
#include "editor/io/file_checks.h"
#include "editor/io/idle_update.h"
#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/text_loading.h"
#include "editor/io/text_saving.h"
#include "editor/io/typeahead.h"
#include "editor/store/message_numbers.h"
#include "editor/store/window_list.h"
#include "pc/key_codes.h"

namespace editor {
namespace {

constexpr int kMaxFileWindows = 2;

}  // namespace

void AddWindow(Editor& editor) {
  EditorState& ed = editor.store;
  if (ed.fileWindowCount >= kMaxFileWindows) {
    ed.ReportError(kMessageNoMoreWindows);
    return;
  }
  const int divided = ed.fileWindowCount > 0 ? ChooseWindowToSplit(ed) : CurrentWindowNumber(ed);
  // The split's outcome is read from the window list: if the divided window still has the same
  // successor, no window was inserted, and selecting divided + 1 would be wrong.
  const EditWindow* following = WindowByNumber(ed, divided)->next;
  SplitWindow(ed, divided);
  if (WindowByNumber(ed, divided)->next == following) return;  // refused: message shown
  SelectWindow(ed, divided + 1);
  const std::string name = AskFileName(editor, MessageText(kMessageAddWindowName), editor.files.addWindowName);
  LoadFile(editor, name);
  if (!ed.errorFlag && !editor.keyboard.abortFlag) {
    ++ed.fileWindowCount;
    return;
  }
  // No half-made window: the divided window gets its rows back.
  SelectWindow(ed, divided);
  RemoveWindow(ed, divided + 1);
  editor.display.screenDirty = true;
}

void SizeWindow(Editor& editor) {
  EditorState& ed = editor.store;
  if (ed.fileWindowCount <= 1) {
    ed.ReportError(kMessageOnlyOneWindow);
    return;
  }
  ShowMessage(editor, MessageText(kMessageResizeWindow));
  editor.display.screenDirty = true;
  for (;;) {
    if (editor.display.screenDirty) {
      editor.display.redrawInterruptible = false;
      RedrawAll(editor);
    }
    const std::uint8_t key = WaitForKey(editor);
    if (editor.keyboard.abortFlag || key == pc::key::kEnter || key == pc::key::kEsc) break;
    // An extended key arrives as 0 followed by its scan code, so the second read happens only
    // after a 0; other plain keys are passed over.
    if (key != 0) continue;
    const std::uint8_t scan = WaitForKey(editor);
    // A refused move leaves the screen unmarked, so the next pass waits for a key without
    // redrawing.
    if ((scan == pc::key::kUp || scan == pc::key::kDown) && MoveWindowBorder(ed, scan == pc::key::kUp)) {
      editor.display.screenDirty = true;
    }
  }
  editor.display.screenDirty = true;
}

void ReadFile(Editor& editor) {
  const std::string name = AskFileName(editor, MessageText(kMessageReadFileName), editor.files.readFileName);
  if (name.empty() || editor.keyboard.abortFlag) return;
  // A device would be read until it ends, which it may never do.
  if (IsDevice(editor, name)) {
    editor.store.ReportError(kMessageCannotReadDevice);
    return;
  }
  ReadTextFile(editor, name, true);
}

void SaveContinue(Editor& editor) {
  EditorState& ed = editor.store;
  const EditWindow& w = *ed.currentWindow;
  // Line and column are copied before the write, because w is a reference and would show any
  // cursor movement made while saving.
  const TextPosition at{w.cursorLine, w.cursorColumn};
  if (w.fileName != kNoName) {
    WriteText(editor, w.fileName, false);
  } else {
    SaveTextAs(editor);
  }
  GotoPosition(ed, at);
}

}  // namespace editor
