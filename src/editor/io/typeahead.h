// The editor's keyboard: polled keys go into the typeahead ring, from which
// the main loop takes one key byte at a time (an extended key is two bytes,
// 0 and its scan code). While a prompt or a long command runs (abortable),
// the abort key is caught at polling time and aborts instead of being queued.
#pragma once

#include <cstdint>

namespace editor {

struct Editor;

// At most this many keys are moved into the ring by one poll.
inline constexpr int kKeysPerPoll = 6;
// Lines a long command (a search, a save) works through per look at the
// keyboard: a few microseconds of work, so Ctrl-U still stops it at once,
// while the poll's cost (a clock read or a system call on the host) falls
// out of the command's time.
inline constexpr int kLinesPerPoll = 16;

// Moves up to six pressed keys into the ring (pasted text: as many as fit);
// true when the ring holds a key. After a request to end the program:
// abortFlag set, nothing read, false.
bool PollKeyboard(Editor& editor);
// The program has been asked to end (a signal, the terminal closed).
bool EndRequested(Editor& editor);
// For interruptible screen work: false while redrawInterruptible is clear,
// otherwise whether a key is in the ring (polling only when it is empty).
bool KeyWaiting(Editor& editor);
// The byte at the tail; only called when the ring holds one.
std::uint8_t NextKey(Editor& editor);
// Polls until the ring holds a key (NextKey) or abortFlag is set (0; callers
// test abortFlag). Waits without using the processor between polls.
std::uint8_t WaitForKey(Editor& editor);
// Shows "Command aborted" (waiting for Esc) and sets abortFlag; nothing
// while that message is already showing.
void AbortCommand(Editor& editor);
// Throws away every key in the ring.
void EmptyTypeahead(Editor& editor);
// Just after the 0 of an extended key was taken: when its scan code is a
// paste mark, takes it (the keyboard state's pasting follows it) and true.
bool TakePasteMark(Editor& editor);
bool TypeaheadHoldsKey(const Editor& editor);

}  // namespace editor
