// The questions built on the answer editor and on single keys.
#include "editor/io/prompts.h"

#include <charconv>
#include <limits>

#include "editor/io/editor.h"
#include "editor/io/message_line.h"
#include "editor/io/messages.h"
#include "editor/io/screen.h"
#include "editor/io/typeahead.h"
#include "editor/store/long_string.h"

namespace editor {

namespace {

constexpr std::uint8_t kCtrlN = 14;
constexpr std::uint8_t kCtrlY = 25;
constexpr std::uint8_t kEsc = 27;

// Takes out the first c of the text; true when there was one.
bool RemoveFirst(std::string& text, char c) {
  const std::size_t at = text.find(c);
  if (at == std::string::npos) return false;
  text.erase(at, 1);
  return true;
}

}  // namespace

void PromptLine(Editor& editor, std::string_view prompt, int width, std::string& answer) {
  if (editor.keyboard.abortFlag) return;
  editor.keyboard.abortable = true;
  ShowMessage(editor, prompt);
  const int promptLength = static_cast<int>(prompt.size());
  width = std::min(pc::kScreenColumns - promptLength, width);
  // Position 1 of the answer stands two columns past the prompt's length. With a 10-character
  // prompt and width 30, offset 11 allows 28 characters, the last on column 39, where the blanked
  // field ends too.
  ReadLine(editor, promptLength + 1, editor.video.messageRow, width, width - 2, true, answer);
  if (editor.store.currentWindow != nullptr) PlaceCursor(editor);
  ShowMessage(editor, "");
}

std::uint8_t AskKeyFromSet(Editor& editor, std::string_view prompt, std::string_view keySet) {
  ShowMessage(editor, prompt);
  for (;;) {
    const std::uint8_t byte = WaitForKey(editor);
    // An abort gives 0 and not the byte read, so ConfirmYesNo returns false and abortFlag tells
    // its caller why.
    if (editor.keyboard.abortFlag) return 0;
    if (byte == 0) {
      // An extended key is one key, never in the set: its scan code is
      // read with it and never folded into a letter.
      WaitForKey(editor);
      if (editor.keyboard.abortFlag) return 0;
      continue;
    }
    const std::uint8_t k = KeyToControl(byte);
    if (keySet.find(static_cast<char>(k)) != std::string_view::npos) return k;
  }
}

bool ConfirmYesNo(Editor& editor, std::string_view prompt) {
  editor.keyboard.abortable = true;
  // The closing 0 ends the string for the conversion to string_view and so is not a key of the
  // set.
  constexpr char kYesNoEsc[] = {kCtrlN, kCtrlY, kEsc, 0};
  const std::uint8_t k = AskKeyFromSet(editor, prompt, kYesNoEsc);
  // Tells Esc from N, as both return false: AskSaveModified keeps the window open after Esc and
  // lets it close after N.
  if (k == kEsc) editor.keyboard.abortFlag = true;
  return k == kCtrlY;
}

std::int32_t ParseInteger(Editor& editor, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  std::string_view number = text.substr(at);
  // from_chars takes a minus but not a plus.
  if (!number.empty() && number.front() == '+' && number.size() > 1 && number[1] != '-') number.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" converts but leaves end
  // short of the text.
  if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
    ReportError(editor, kMessageInvalidInteger);
    return 0;
  }
  return value;
}

std::int32_t AskNumber(Editor& editor, std::string_view prompt, std::int32_t current) {
  std::string answer = std::to_string(current);
  PromptLine(editor, prompt, kNumberPromptWidth, answer);
  if (answer.empty() || editor.keyboard.abortFlag) return 0;
  // The signs are taken out wherever they stand: with current 120, "+5" gives 125 and "-5" gives
  // 115.
  const bool plus = RemoveFirst(answer, '+');
  const bool minus = RemoveFirst(answer, '-');
  const std::int64_t n = ParseInteger(editor, answer);
  // ParseInteger also gives 0 for a rejected number; without this return "+abc" would yield
  // current after the error message.
  if (n <= 0) return static_cast<std::int32_t>(n);
  // Summed in 64 bits, so current 2147483647 with "+1" reaches the range test as 2147483648
  // instead of overflowing.
  std::int64_t result = n;
  if (plus)
    result = std::int64_t{current} + n;
  else if (minus)
    result = std::int64_t{current} - n;
  if (result < std::numeric_limits<std::int32_t>::min() || result > std::numeric_limits<std::int32_t>::max()) {
    ReportError(editor, kMessageInvalidInteger);
    return 0;
  }
  return static_cast<std::int32_t>(result);
}

}  // namespace editor
