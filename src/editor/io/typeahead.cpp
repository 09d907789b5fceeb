#include "editor/io/typeahead.h"

#include "editor/io/editor.h"
#include "editor/io/messages.h"
#include "pc/key_value.h"

namespace editor {

namespace {

// While waiting for a key: how long one wait lasts before the next poll.
constexpr int kKeyWaitMs = 500;

int BytesHeld(const KeyboardState& k) { return (k.typeaheadHead - k.typeaheadTail + kTypeaheadSize) % kTypeaheadSize; }

void Store(KeyboardState& k, std::uint8_t byte) {
  k.typeaheadBuffer[k.typeaheadHead] = byte;
  k.typeaheadHead = static_cast<std::uint16_t>((k.typeaheadHead + 1) % kTypeaheadSize);
}

}  // namespace

bool TypeaheadHoldsKey(const Editor& editor) {
  return editor.keyboard.typeaheadHead != editor.keyboard.typeaheadTail;
}

void EmptyTypeahead(Editor& editor) { editor.keyboard.typeaheadTail = editor.keyboard.typeaheadHead; }

bool PollKeyboard(Editor& editor) {
  KeyboardState& k = editor.keyboard;
  // A key is read only when both bytes of an extended key fit, so its scan
  // code never stays behind in the BIOS buffer without its 0.
  int count = 0;
  while (BytesHeld(k) + 2 <= kTypeaheadSize - 1 && count < kKeysPerPoll && editor.pc.keyboard.KeyPressed()) {
    ++count;
    const pc::Key key = pc::ReadKeyValue(editor.pc.keyboard);
    if (key.extended) {
      // A scan code is never taken for the abort key (Alt-Y's is 21).
      Store(k, 0);
      Store(k, key.code);
    } else if (key.code == k.abortKey && editor.store.abortable) {
      AbortCommand(editor);
    } else {
      Store(k, key.code);
    }
  }
  return TypeaheadHoldsKey(editor);
}

bool KeyWaiting(Editor& editor) {
  if (!editor.display.redrawInterruptible || editor.store.changes.completeRedrawDue) return false;
  if (TypeaheadHoldsKey(editor)) return true;
  return PollKeyboard(editor);
}

std::uint8_t NextKey(Editor& editor) {
  KeyboardState& k = editor.keyboard;
  const std::uint8_t byte = k.typeaheadBuffer[k.typeaheadTail];
  k.typeaheadTail = static_cast<std::uint16_t>((k.typeaheadTail + 1) % kTypeaheadSize);
  return byte;
}

std::uint8_t WaitForKey(Editor& editor) {
  for (;;) {
    const bool held = PollKeyboard(editor);
    if (editor.store.abortFlag) return 0;
    if (held) return NextKey(editor);
    editor.pc.keyboard.AwaitKey(kKeyWaitMs);
  }
}

void AbortCommand(Editor& editor) {
  KeyboardState& k = editor.keyboard;
  if (k.abortShowing) return;
  k.abortShowing = true;
  editor.store.abortFlag = false;  // so that the message can wait for its key
  ReportError(editor, kMessageCommandAborted);
  editor.store.abortFlag = true;
  k.abortShowing = false;
}

}  // namespace editor
