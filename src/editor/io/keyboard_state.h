// The editor's typeahead ring, the keyboard settings of its prompts, and
// whether the user aborted.
#pragma once

#include <array>
#include <cstdint>

namespace editor {

inline constexpr int kTypeaheadSize = 256;
inline constexpr std::uint8_t kDefaultAbortKey = 21;  // Ctrl-U

struct KeyboardState {
  // Empty when head = tail; full when (head + 1) mod 256 = tail.
  std::array<std::uint8_t, kTypeaheadSize> typeaheadBuffer{};
  std::uint16_t typeaheadHead = 0;  // where the next polled byte goes
  std::uint16_t typeaheadTail = 0;  // the next byte handed out
  std::uint8_t abortKey = kDefaultAbortKey;
  // The user aborted: Esc in a prompt, or the abort key while abortable
  // (a prompt or a long command runs). The dispatcher clears both after
  // each command.
  bool abortFlag = false;
  bool abortable = false;
  // "Command aborted" is on screen: a second abort key does nothing.
  bool abortShowing = false;
  // Insert (true) or overwrite mode of the answer editor, kept across prompts.
  bool promptInsertMode = true;
  // Between the paste marks: as polled into the ring (no limit of keys per
  // poll then), and as taken from it (the keys are pasted text).
  bool pasteArriving = false;
  bool pasting = false;
  bool extendedLeadTaken = false;  // the 0 of an extended key was the last byte taken
};

}  // namespace editor
