// ReadLine: the one-line answer editor of every prompt.
#include <algorithm>
#include <string_view>

#include "editor/io/editor.h"
#include "editor/io/prompts.h"
#include "editor/io/screen.h"
#include "editor/io/typeahead.h"
#include "pc/key_codes.h"

namespace editor {

namespace {

// The answer editor's keys for extended keys: scan code to the control key
// it stands for; any other extended key becomes 0 and is ignored.
struct PromptScanCode {
  std::uint8_t scanCode;
  std::uint8_t key;
};
constexpr PromptScanCode kPromptScanCodes[] = {
    {pc::key::kCtrlLeft, 1}, {pc::key::kRight, 4},     {pc::key::kCtrlRight, 6}, {pc::key::kDel, 7},
    {pc::key::kHome, 2},     {pc::key::kEnd, 5},       {pc::key::kLeft, 19},     {pc::key::kIns, 22},
    {pc::key::kCtrlHome, 24}, {pc::key::kCtrlEnd, 25},
};

constexpr std::uint8_t kCtrlP = 16;
constexpr std::uint8_t kEsc = 27;

// The result 0 falls through to Act's default case, where codes below 28 do nothing.
std::uint8_t TranslateScanCode(std::uint8_t scanCode) {
  for (const PromptScanCode& entry : kPromptScanCodes)
    if (entry.scanCode == scanCode) return entry.key;
  return 0;
}

// The answer editor's key source: letters are not folded.
std::uint8_t ReadPromptKey(Editor& editor) {
  std::uint8_t k = WaitForKey(editor);
  if (editor.keyboard.abortFlag) return k;
  if (k == 0) k = TranslateScanCode(WaitForKey(editor));
  return k;
}

bool IsBlank(std::uint8_t c) { return c == ' '; }

// Edits one answer in memory and repaints it after each change. buffer_ holds the text and pos_
// the 1-based cursor position, which stays from 1 to Length() + 1; the last value means typing
// appends. Position p stands at screen column offset_ + p. Every index into buffer_ is pos_ - 1,
// so a new key must keep that range.
class AnswerEditor {
 public:
  AnswerEditor(Editor& editor, int offset, int row, int width, int maxLength, bool visible, std::string_view start)
      : editor_(editor), offset_(offset), row_(row), width_(width), maxLength_(maxLength), visible_(visible),
        original_(start.substr(0, static_cast<std::size_t>(maxLength))), buffer_(original_) {
    // buffer_ is initialised from original_, which works because original_ is declared first; the
    // cursor starts just after the default answer.
    pos_ = Length() + 1;
    Display(1);
  }

  std::string Run() {
    bool first = true;
    for (bool done = false; !done;) {
      if (visible_) {
        editor_.pc.video.SetCursor(offset_ + pos_, row_);
        SetInsertCursor(editor_, editor_.keyboard.promptInsertMode);
      }
      std::uint8_t k = ReadPromptKey(editor_);
      // An abort raised while waiting takes the same path as Esc, so the answer comes back empty.
      if (editor_.keyboard.abortFlag) k = kEsc;
      // A first key that types replaces the default answer; editing keys keep it.
      if (first) {
        // Enter (13) as the first key therefore returns the default unchanged, while a letter
        // clears it before Act inserts that letter.
        if (k == kCtrlP || k > 26) Clear();
        first = false;
      }
      done = Act(k);
    }
    return buffer_;
  }

 private:
  int Length() const { return static_cast<int>(buffer_.size()); }
  // Buffer position i, 1-based.
  std::uint8_t At(int i) const { return static_cast<std::uint8_t>(buffer_[static_cast<std::size_t>(i - 1)]); }

  // True when the answer is finished.
  bool Act(std::uint8_t k) {
    const int length = Length();
    switch (k) {
      case 1:  // word left
        // In "ab cd" with pos_ 6, the step back gives 5, the second loop stops on the blank at 3,
        // and the final increment lands on 4, the "c". pos_ may reach 0 here, so the range test
        // must come before At.
        if (pos_ >= 2) {
          --pos_;
          while (pos_ >= 1 && (pos_ > length || IsBlank(At(pos_)))) --pos_;
          while (pos_ >= 1 && !IsBlank(At(pos_))) --pos_;
          ++pos_;
        }
        break;
      case 2:
        pos_ = 1;
        break;
      case 4:
        if (pos_ <= length) ++pos_;
        break;
      case 5:
        pos_ = length + 1;
        break;
      case 6:  // word right
        // In "ab cd" from position 1, the first loop stops on the blank at 3 and the second on the
        // "c" at 4. From the last word the cursor ends at length + 1.
        if (pos_ <= length) {
          ++pos_;
          while (pos_ <= length && !IsBlank(At(pos_))) ++pos_;
          while (pos_ <= length && IsBlank(At(pos_))) ++pos_;
        }
        break;
      case 7:
        if (pos_ <= length) {
          buffer_.erase(static_cast<std::size_t>(pos_ - 1), 1);
          Display(pos_);
        }
        break;
      case 8:
      case 127:
        if (pos_ >= 2) {
          --pos_;
          buffer_.erase(static_cast<std::size_t>(pos_ - 1), 1);
          Display(pos_);
        }
        break;
      case 13:
        return true;
      case kCtrlP: {
        // The next key goes straight to Type, so it is stored rather than obeyed: "A" (65) and "a"
        // (97) both become 1.
        const std::uint8_t literal = ReadPromptKey(editor_);
        if (editor_.keyboard.abortFlag) return Act(kEsc);
        Type(static_cast<std::uint8_t>(literal & 0x1F));
        break;
      }
      case 18:  // the answer as it was when the prompt opened
        buffer_ = original_;
        pos_ = Length() + 1;
        Display(1);
        break;
      case 19:
        if (pos_ > 1) --pos_;
        break;
      case 22:
        editor_.keyboard.promptInsertMode = !editor_.keyboard.promptInsertMode;
        break;
      case 24:
        Clear();
        break;
      case 25:
        // Cuts the text from the cursor on, which leaves pos_ at the new Length() + 1.
        buffer_.resize(static_cast<std::size_t>(pos_ - 1));
        Display(1);
        break;
      case kEsc:
        Clear();
        // The flag lets the caller tell a cancelled prompt from an empty answer given with Enter.
        editor_.keyboard.abortFlag = true;
        return true;
      default:
        if (k >= 28) Type(k);  // 0 and the other control keys do nothing
        break;
    }
    return false;
  }

  void Type(std::uint8_t c) {
    const int length = Length();
    const bool insert = editor_.keyboard.promptInsertMode;
    const auto at = static_cast<std::size_t>(pos_ - 1);
    // A full answer can still be overwritten in place, but takes no insertion or appending.
    if (length < maxLength_) {
      if (insert)
        buffer_.insert(at, 1, static_cast<char>(c));
      else if (pos_ > length)
        buffer_.push_back(static_cast<char>(c));
      else
        buffer_[at] = static_cast<char>(c);
    } else if (!insert && pos_ <= length) {
      buffer_[at] = static_cast<char>(c);
    } else {
      return;  // full: the character is ignored
    }
    // The repaint runs before pos_ advances, since it has to start at the character just changed.
    Display(pos_);
    ++pos_;
  }

  void Clear() {
    buffer_.clear();
    pos_ = 1;
    Display(1);
    if (visible_) editor_.pc.video.SetCursor(offset_ + 1, row_);
  }

  // Positions i to the end of the answer, then blanks to the field's end.
  void Display(int i) {
    if (!visible_) return;
    const int length = Length();
    for (int j = i; j <= length; ++j) {
      // Control characters are shown as the letter 64 above them in their own attribute, so 1
      // appears as "A".
      const std::uint8_t c = At(j);
      if (c < 32)
        FastWrite(editor_, std::string(1, static_cast<char>(c + 64)), row_, offset_ + j, editor_.video.controlAttribute);
      else
        FastWrite(editor_, std::string(1, static_cast<char>(c)), row_, offset_ + j, editor_.video.attributes.message);
    }
    // With offset_ 10, width_ 20 and a 5-character answer drawn from 1, blanks fill columns 16 to
    // 28. They also wipe the old last character after a deletion.
    const int first = offset_ + std::max(length, i - 1) + 1;
    const int last = offset_ + width_ - 2;
    if (last >= first)
      FastWrite(editor_, std::string(static_cast<std::size_t>(last - first + 1), ' '), row_, first,
                editor_.video.attributes.message);
  }

  Editor& editor_;
  const int offset_;
  const int row_;
  const int width_;
  const int maxLength_;
  const bool visible_;
  const std::string original_;
  std::string buffer_;
  int pos_ = 1;
};

}  // namespace

void ReadLine(Editor& editor, int offset, int row, int width, int maxLength, bool visible, std::string& answer) {
  // The lower bound matters: a negative length would turn into a huge size when the constructor
  // casts it.
  maxLength = std::clamp(maxLength, 0, kMaxAnswerLength);
  AnswerEditor answerEditor(editor, offset, row, width, maxLength, visible, answer);
  answer = answerEditor.Run();
}

}  // namespace editor
