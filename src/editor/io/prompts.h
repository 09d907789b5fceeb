// The editor's prompts on the message line: the one-line answer editor and
// the text, key, yes/no and number questions built on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

struct Editor;

// The longest answer a prompt keeps.
inline constexpr int kMaxAnswerLength = 80;
// Widths that prompts ask for.
inline constexpr int kFileNamePromptWidth = 66;
inline constexpr int kNumberPromptWidth = 30;

// The answer editor: answer position i stands on screen column offset + i
// of row; at most maxLength characters; the field is blanked up to column
// offset + width - 2. A first key that types a character (or Ctrl-P)
// replaces the default answer, editing keys keep it; Esc empties the answer
// and sets abortFlag. When visible is false nothing is drawn.
void ReadLine(Editor& editor, int offset, int row, int width, int maxLength, bool visible, std::string& answer);
// Shows the prompt and edits the answer after it (returns at once, answer
// unchanged, when abortFlag is already set). Sets abortable.
void PromptLine(Editor& editor, std::string_view prompt, int width, std::string& answer);
// Shows the prompt and waits for a key of the set, letters folded to the
// control codes 1 to 26. An extended key is read whole and is never in the
// set. The key, or whatever was read last when abortFlag ends the wait.
std::uint8_t AskKeyFromSet(Editor& editor, std::string_view prompt, std::string_view keySet);
// Y, y, Ctrl-Y yes; N, n, Ctrl-N no; Esc no and sets abortFlag. Sets abortable.
bool ConfirmYesNo(Editor& editor, std::string_view prompt);
// Number prompt with current as default; "+n" and "-n" are relative to
// current. 0 for no answer, for an aborted one and after message 36 (not a
// number, or a result outside 32 bits).
std::int32_t AskNumber(Editor& editor, std::string_view prompt, std::int32_t current);
// Leading blanks, an optional sign, digits, nothing after; the 32-bit value.
// Otherwise message 36 and 0.
std::int32_t ParseInteger(Editor& editor, std::string_view text);

}  // namespace editor
