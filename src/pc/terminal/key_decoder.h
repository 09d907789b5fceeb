// Turns what a terminal sends into BIOS key bytes: raw bytes (escape
// sequences of xterm, tmux, screen and the Linux console, UTF-8 text,
// control bytes) and keys the terminal library has already recognised, by
// their key names. Pure: no terminal and no clock; the caller says when the
// short escape timeout has passed, which is what tells a lone Esc from Alt.
// Text the terminal pastes between "Esc [ 200 ~" and "Esc [ 201 ~" comes as
// the marks kPasteBegin and kPasteEnd around its characters, with each line
// end as Enter and Tab kept; no other control byte or sequence in it acts.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Terminals disagree only on shifted function keys: the xterm family
// (xterm, tmux, screen) sends Shift-Fn as F(n+12), the Linux console as
// F(n+10).
enum class TerminalFamily { kXterm, kLinuxConsole };

// The family a TERM value belongs to.
TerminalFamily TerminalFamilyOf(std::string_view term);

class KeyDecoder {
 public:
  // Parameter and intermediate bytes a sequence may hold; the longest a key
  // sends ("Esc [ 1 ; 5 ~" and the like) holds a few.
  static constexpr std::size_t kMaxSequenceParams = 16;

  explicit KeyDecoder(TerminalFamily family = TerminalFamily::kXterm) : family_(family) {}

  // One byte of raw terminal input.
  void FeedByte(std::uint8_t byte);
  void FeedBytes(std::string_view bytes);
  // A character the terminal library decoded from UTF-8 (or a plain byte).
  void FeedChar(char32_t character);
  // A key the terminal library recognised, by its key name ("KEY_LEFT",
  // "KEY_F(15)", "kLFT5"). Unknown names give nothing.
  void FeedKeyName(std::string_view name);

  // No further input arrived within the escape timeout: a held Esc is a
  // lone Esc, a held "Esc O" is Alt-O, any other partial sequence is dropped.
  void Timeout();
  // An escape sequence or a UTF-8 character is incomplete (in pasted text
  // too): the caller should wait the escape timeout for more input and then
  // call Timeout.
  bool Holding() const { return state_ != State::kGround || pasteEndMatched_ > 0; }
  // Pasted text is arriving: its end mark has not come yet.
  bool Pasting() const { return pasting_; }
  // The terminal sent nothing for long in the middle of pasted text: the
  // paste counts as ended, so the keys after it are keys again.
  void PasteStalled();

  bool HasKey() const { return !out_.empty(); }
  std::uint8_t TakeByte();
  std::vector<std::uint8_t> TakeAll();
  // Throws away every decoded key but the paste marks, so that whoever reads
  // the keys still learns where pasted text ended.
  void DropKeys();

  // The keyboard's Insert flag; every Ins decoded toggles it, as the BIOS does.
  bool InsertActive() const { return insertActive_; }
  void SetInsertActive(bool active) { insertActive_ = active; }

 private:
  // kDiscard: inside a sequence too long to be a key, skipped to its end.
  enum class State { kGround, kEscape, kCsi, kCsiLinux, kSs3, kUtf8, kDiscard };

  void Ground(std::uint8_t byte, bool alt);
  void Escape(std::uint8_t byte);
  void Sequence(std::uint8_t byte);
  void FinishSequence(std::uint8_t final);
  void Character(char32_t character, bool alt);
  void Extended(std::uint8_t scanCode);
  void Reset();
  // One byte of pasted text, outside a UTF-8 character.
  void PastedByte(std::uint8_t byte);
  void PastedText(std::uint8_t byte);
  void EndPaste();

  TerminalFamily family_;
  State state_ = State::kGround;
  std::string params_;  // parameter and intermediate bytes of the sequence
  char32_t utf8Value_ = 0;
  int utf8Left_ = 0;
  bool utf8Alt_ = false;  // the character follows an Esc (Alt)
  bool insertActive_ = true;
  bool pasting_ = false;
  int pasteEndMatched_ = 0;      // bytes of the end mark received so far
  bool pasteAfterReturn_ = false;  // a CR came last: an LF after it adds nothing
  std::deque<std::uint8_t> out_;
};

}  // namespace pc
