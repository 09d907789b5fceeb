#include "editor/io/typeahead.h"

#include "editor/io/editor.h"
#include "editor/io/messages.h"
#include "pc/key_codes.h"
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

// Taken one by one, so that a paste mark among them still counts.
void EmptyTypeahead(Editor& editor) {
  while (TypeaheadHoldsKey(editor)) NextKey(editor);
}

bool TakePasteMark(Editor& editor) {
  const KeyboardState& k = editor.keyboard;
  if (!k.extendedLeadTaken || !TypeaheadHoldsKey(editor)) return false;
  const std::uint8_t scan = k.typeaheadBuffer[k.typeaheadTail];
  if (scan != pc::key::kPasteBegin && scan != pc::key::kPasteEnd) return false;
  NextKey(editor);
  return true;
}

bool EndRequested(Editor& editor) { return editor.pc.machine.EndRequest() != 0; }

bool PollKeyboard(Editor& editor) {
  // A request to end the program stops a prompt, a wait or a long command
  // as an abort does, and no more keys are handled: the main loop, reached
  // next, rescues the work.
  if (EndRequested(editor)) {
    editor.keyboard.abortFlag = true;
    return false;
  }
  KeyboardState& k = editor.keyboard;
  // A key is read only when both bytes of an extended key fit, so its scan
  // code never stays behind in the BIOS buffer without its 0.
  // Pasted text comes as fast as the ring takes it.
  int count = 0;
  while (BytesHeld(k) + 2 <= kTypeaheadSize - 1 && (count < kKeysPerPoll || k.pasteArriving) &&
         editor.pc.keyboard.KeyPressed()) {
    ++count;
    const pc::Key key = pc::ReadKeyValue(editor.pc.keyboard);
    if (key.extended) {
      if (key.code == pc::key::kPasteBegin) k.pasteArriving = true;
      if (key.code == pc::key::kPasteEnd) k.pasteArriving = false;
      // A scan code is never taken for the abort key (Alt-Y's is 21).
      Store(k, 0);
      Store(k, key.code);
    } else if (key.code == k.abortKey && editor.keyboard.abortable) {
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
  // Whoever takes a paste mark, the main loop or a question skipping
  // keys, the keys after it are (or are no longer) pasted text.
  if (k.extendedLeadTaken) {
    k.extendedLeadTaken = false;
    if (byte == pc::key::kPasteBegin) k.pasting = true;
    if (byte == pc::key::kPasteEnd) k.pasting = false;
  } else if (byte == 0) {
    k.extendedLeadTaken = true;
  }
  return byte;
}

std::uint8_t WaitForKey(Editor& editor) {
  for (;;) {
    const bool held = PollKeyboard(editor);
    if (editor.keyboard.abortFlag) return 0;
    if (held) return NextKey(editor);
    editor.pc.keyboard.AwaitKey(kKeyWaitMs);
  }
}

void AbortCommand(Editor& editor) {
  KeyboardState& k = editor.keyboard;
  if (k.abortShowing) return;
  k.abortShowing = true;
  editor.keyboard.abortFlag = false;  // so that the message can wait for its key
  ReportError(editor, kMessageCommandAborted);
  editor.keyboard.abortFlag = true;
  k.abortShowing = false;
}

}  // namespace editor
