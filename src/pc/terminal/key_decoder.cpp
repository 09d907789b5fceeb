#include "pc/terminal/key_decoder.h"

#include <charconv>
#include <optional>
#include <utility>

#include "pc/charset.h"
#include "pc/key_codes.h"

namespace pc {

namespace {

// --- the table -------------------------------------------------------------
// Every key that arrives as a sequence or a key name, with its BIOS scan code
// plain and with Shift, Ctrl and Alt. 0 means the BIOS keyboard service gives
// nothing for that combination (it is an enhanced-keyboard code), so the key
// is dropped.

enum class Key : std::uint8_t {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kShiftTab, kBegin,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
};

struct KeyCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

// F1-F10 with Shift, Ctrl and Alt: four runs of ten scan codes.
constexpr KeyCodes FunctionKeyCodes(int n) {
  return {key::FunctionKey(n), key::ShiftFunctionKey(n), static_cast<std::uint8_t>(key::kCtrlF1 + n - 1),
          static_cast<std::uint8_t>(key::kAltF1 + n - 1)};
}

constexpr KeyCodes kKeyCodes[] = {
    /* Up */ {key::kUp, key::kUp, 0, 0},
    /* Down */ {key::kDown, key::kDown, 0, 0},
    /* Left */ {key::kLeft, key::kLeft, key::kCtrlLeft, 0},
    /* Right */ {key::kRight, key::kRight, key::kCtrlRight, 0},
    /* Home */ {key::kHome, key::kHome, key::kCtrlHome, 0},
    /* End */ {key::kEnd, key::kEnd, key::kCtrlEnd, 0},
    /* PgUp */ {key::kPgUp, key::kPgUp, key::kCtrlPgUp, 0},
    /* PgDn */ {key::kPgDn, key::kPgDn, key::kCtrlPgDn, 0},
    /* Ins */ {key::kIns, key::kIns, 0, 0},
    /* Del */ {key::kDel, key::kDel, 0, 0},
    /* Shift-Tab */ {key::kShiftTab, key::kShiftTab, 0, 0},
    /* keypad 5 */ {0, 0, 0, 0},
    /* F1 */ FunctionKeyCodes(1),
    /* F2 */ FunctionKeyCodes(2),
    /* F3 */ FunctionKeyCodes(3),
    /* F4 */ FunctionKeyCodes(4),
    /* F5 */ FunctionKeyCodes(5),
    /* F6 */ FunctionKeyCodes(6),
    /* F7 */ FunctionKeyCodes(7),
    /* F8 */ FunctionKeyCodes(8),
    /* F9 */ FunctionKeyCodes(9),
    /* F10 */ FunctionKeyCodes(10),
    /* F11 */ {0, 0, 0, 0},
    /* F12 */ {0, 0, 0, 0},
};

Key FunctionKey(int n) { return static_cast<Key>(static_cast<int>(Key::kF1) + n - 1); }

// xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// The scan code of a key with modifier bits, as the BIOS picks it: Alt
// first, then Ctrl, then Shift. 0: nothing.
std::uint8_t ScanCode(Key key, int modifiers) {
  const KeyCodes& codes = kKeyCodes[static_cast<int>(key)];
  if (modifiers & (kAlt | kMeta)) return codes.alt;
  if (modifiers & kCtrl) return codes.ctrl;
  if (modifiers & kShift) return codes.shift;
  return codes.plain;
}

// Final letters of "Esc [ ... x" and "Esc O ... x".
struct FinalLetter {
  char letter;
  Key key;
};
constexpr FinalLetter kFinalLetters[] = {
    {'A', Key::kUp},   {'B', Key::kDown}, {'C', Key::kRight}, {'D', Key::kLeft},
    {'H', Key::kHome}, {'F', Key::kEnd},  {'E', Key::kBegin}, {'G', Key::kBegin},
    {'P', Key::kF1},   {'Q', Key::kF2},   {'R', Key::kF3},    {'S', Key::kF4},
    {'Z', Key::kShiftTab},
};

// "Esc [ n ~" with its number; the Linux console's F11 and up are its
// shifted F1-F10.
struct TildeKey {
  int number;
  Key key;
  int modifiers;  // implied by the number
};
constexpr TildeKey kTildeKeys[] = {
    {1, Key::kHome, 0},  {2, Key::kIns, 0},   {3, Key::kDel, 0},   {4, Key::kEnd, 0},
    {5, Key::kPgUp, 0},  {6, Key::kPgDn, 0},  {7, Key::kHome, 0},  {8, Key::kEnd, 0},
    {11, Key::kF1, 0},   {12, Key::kF2, 0},   {13, Key::kF3, 0},   {14, Key::kF4, 0},
    {15, Key::kF5, 0},   {17, Key::kF6, 0},   {18, Key::kF7, 0},   {19, Key::kF8, 0},
    {20, Key::kF9, 0},   {21, Key::kF10, 0},  {23, Key::kF11, 0},  {24, Key::kF12, 0},
};
constexpr TildeKey kLinuxTildeKeys[] = {
    {23, Key::kF1, kShift}, {24, Key::kF2, kShift}, {25, Key::kF3, kShift},
    {26, Key::kF4, kShift}, {28, Key::kF5, kShift}, {29, Key::kF6, kShift},
    {31, Key::kF7, kShift}, {32, Key::kF8, kShift}, {33, Key::kF9, kShift},
    {34, Key::kF10, kShift},
};

// Bracketed paste: the numbers of "Esc [ n ~" around pasted text, and the
// end mark as it arrives.
constexpr int kPasteBeginNumber = 200;
constexpr int kPasteEndNumber = 201;
constexpr std::string_view kPasteEndMark = "\x1b[201~";

// The Linux console's F1-F5: "Esc [ [ A" to "Esc [ [ E".
constexpr std::string_view kLinuxFunctionFinals = "ABCDE";

// Application keypad: "Esc O j" to "Esc O y" are * + , - . / 0-9, "Esc O M" Enter.
constexpr char kKeypadFirst = 'j';
constexpr std::string_view kKeypadCharacters = "*+,-./0123456789";

// Key names of the terminal library.
struct NamedKey {
  std::string_view name;
  Key key;
  int modifiers;
};
constexpr NamedKey kKeyNames[] = {
    {"KEY_UP", Key::kUp, 0},          {"KEY_DOWN", Key::kDown, 0},
    {"KEY_LEFT", Key::kLeft, 0},      {"KEY_RIGHT", Key::kRight, 0},
    {"KEY_HOME", Key::kHome, 0},      {"KEY_END", Key::kEnd, 0},
    {"KEY_PPAGE", Key::kPgUp, 0},     {"KEY_NPAGE", Key::kPgDn, 0},
    {"KEY_IC", Key::kIns, 0},         {"KEY_DC", Key::kDel, 0},
    {"KEY_BTAB", Key::kShiftTab, 0},  {"KEY_BEG", Key::kBegin, 0},
    {"KEY_A1", Key::kHome, 0},        {"KEY_A3", Key::kPgUp, 0},
    {"KEY_B2", Key::kBegin, 0},       {"KEY_C1", Key::kEnd, 0},
    {"KEY_C3", Key::kPgDn, 0},        {"KEY_SR", Key::kUp, kShift},
    {"KEY_SF", Key::kDown, kShift},   {"KEY_SLEFT", Key::kLeft, kShift},
    {"KEY_SRIGHT", Key::kRight, kShift}, {"KEY_SHOME", Key::kHome, kShift},
    {"KEY_SEND", Key::kEnd, kShift},  {"KEY_SPREVIOUS", Key::kPgUp, kShift},
    {"KEY_SNEXT", Key::kPgDn, kShift}, {"KEY_SIC", Key::kIns, kShift},
    {"KEY_SDC", Key::kDel, kShift},
};
// Extended names: the stem, then the xterm modifier digit ("kLFT5" is
// Ctrl-Left); "kUP" and "kDN" alone are the shifted keys.
struct NamedStem {
  std::string_view stem;
  Key key;
};
constexpr NamedStem kKeyStems[] = {
    {"kUP", Key::kUp},   {"kDN", Key::kDown}, {"kLFT", Key::kLeft}, {"kRIT", Key::kRight},
    {"kHOM", Key::kHome}, {"kEND", Key::kEnd}, {"kPRV", Key::kPgUp}, {"kNXT", Key::kPgDn},
    {"kIC", Key::kIns},  {"kDC", Key::kDel},
};
// Plain bytes by key name.
constexpr std::pair<std::string_view, std::uint8_t> kByteKeyNames[] = {
    {"KEY_ENTER", key::kEnter},
    {"KEY_BACKSPACE", key::kBackspace},
};

std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The numbers of a parameter string "1;5"; nothing when it holds anything
// but digits and semicolons. An empty field counts as 1, as in xterm.
std::optional<std::vector<int>> ParseParams(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  while (true) {
    auto semicolon = text.find(';');
    std::string_view field = text.substr(0, semicolon);
    if (field.empty()) {
      numbers.push_back(1);
    } else if (auto n = ParseNumber(field)) {
      numbers.push_back(*n);
    } else {
      return std::nullopt;
    }
    if (semicolon == std::string_view::npos) break;
    text.remove_prefix(semicolon + 1);
  }
  return numbers;
}

// Modifier bits of an xterm modifier parameter (2 = Shift ... 8 = Ctrl-Alt-Shift).
int ModifierBits(int parameter) { return parameter >= 2 && parameter <= 16 ? parameter - 1 : 0; }

}  // namespace

TerminalFamily TerminalFamilyOf(std::string_view term) {
  return term.substr(0, 5) == "linux" ? TerminalFamily::kLinuxConsole : TerminalFamily::kXterm;
}

void KeyDecoder::FeedBytes(std::string_view bytes) {
  for (char c : bytes) FeedByte(static_cast<std::uint8_t>(c));
}

void KeyDecoder::FeedByte(std::uint8_t byte) {
  if (pasting_ && state_ != State::kUtf8) {
    PastedByte(byte);
    return;
  }
  switch (state_) {
    case State::kGround:
      Ground(byte, false);
      return;
    case State::kEscape:
      Escape(byte);
      return;
    case State::kCsi:
    case State::kCsiLinux:
    case State::kSs3:
    case State::kDiscard:
      Sequence(byte);
      return;
    case State::kUtf8:
      if ((byte & 0xC0) != 0x80) {  // malformed: drop the character, start over
        Reset();
        FeedByte(byte);
        return;
      }
      utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
      if (--utf8Left_ == 0) {
        bool alt = utf8Alt_;
        Reset();
        Character(utf8Value_, alt);
      }
      return;
  }
}

void KeyDecoder::FeedChar(char32_t character) {
  if (character < 0x80) {
    FeedByte(static_cast<std::uint8_t>(character));
    return;
  }
  if (pasting_) {
    // What was held of the end mark was text after all.
    while (pasteEndMatched_ > 0) PastedByte(0);
    pasteAfterReturn_ = false;
    Character(character, false);
    return;
  }
  bool alt = state_ == State::kEscape;
  if (state_ != State::kGround) Reset();  // a sequence cannot go on with it
  Character(character, alt);
}

void KeyDecoder::FeedKeyName(std::string_view name) {
  // A key the terminal library found in pasted text is text that looked
  // like a key; it does not act.
  if (pasting_) return;
  // A key after a held Esc is that key with Alt (the Linux console sends
  // Alt-Fn as Esc then Fn); any other held sequence is abandoned.
  int heldAlt = state_ == State::kEscape ? kAlt : 0;
  Reset();
  for (const NamedKey& k : kKeyNames)
    if (name == k.name) return Extended(ScanCode(k.key, k.modifiers | heldAlt));
  for (auto [keyName, byte] : kByteKeyNames)
    if (name == keyName) {
      if (!heldAlt) out_.push_back(byte);
      return;
    }
  if (name.size() > 7 && name.substr(0, 6) == "KEY_F(" && name.back() == ')') {
    auto n = ParseNumber(name.substr(6, name.size() - 7));
    // 0 plain, 1 Shift, 2 Ctrl, 3 Ctrl-Shift, 4 Alt, 5 Alt-Shift; the Linux
    // console has the first two. The range is checked before any arithmetic.
    constexpr int kGroupModifiers[] = {0, kShift, kCtrl, kCtrl | kShift, kAlt, kAlt | kShift};
    const int perGroup = family_ == TerminalFamily::kLinuxConsole ? 10 : 12;
    const int groups = family_ == TerminalFamily::kLinuxConsole ? 2 : 6;
    if (!n || *n < 1 || *n > groups * perGroup) return;
    int group = (*n - 1) / perGroup;
    int number = (*n - 1) % perGroup + 1;
    return Extended(ScanCode(FunctionKey(number), kGroupModifiers[group] | heldAlt));
  }
  for (const NamedStem& s : kKeyStems) {
    if (name.substr(0, s.stem.size()) != s.stem) continue;
    std::string_view digit = name.substr(s.stem.size());
    if (digit.empty()) return Extended(ScanCode(s.key, kShift | heldAlt));
    if (auto m = ParseNumber(digit)) return Extended(ScanCode(s.key, ModifierBits(*m) | heldAlt));
    return;
  }
}

void KeyDecoder::Timeout() {
  if (pasting_) {
    // Held bytes of what looked like the end mark were text.
    if (pasteEndMatched_ > 0) {
      const int held = pasteEndMatched_;
      pasteEndMatched_ = 0;
      for (int i = 1; i < held; ++i) PastedText(static_cast<std::uint8_t>(kPasteEndMark[i]));
    }
    Reset();
    return;
  }
  if (state_ == State::kEscape) {
    out_.push_back(key::kEsc);
  } else if (state_ == State::kSs3 && params_.empty()) {
    Extended(*key::AltScanCode('O'));  // "Esc O" and nothing more is Alt-O
  }
  Reset();
}

void KeyDecoder::PasteStalled() {
  if (!pasting_) return;
  Timeout();
  EndPaste();
}

void KeyDecoder::EndPaste() {
  pasting_ = false;
  pasteEndMatched_ = 0;
  pasteAfterReturn_ = false;
  Reset();
  Extended(key::kPasteEnd);
}

void KeyDecoder::PastedByte(std::uint8_t byte) {
  if (pasteEndMatched_ > 0 && byte == static_cast<std::uint8_t>(kPasteEndMark[pasteEndMatched_])) {
    if (++pasteEndMatched_ == static_cast<int>(kPasteEndMark.size())) EndPaste();
    return;
  }
  if (pasteEndMatched_ > 0) {
    // Not the end mark: its Esc is dropped, the rest was text.
    const int held = pasteEndMatched_;
    pasteEndMatched_ = 0;
    for (int i = 1; i < held; ++i) PastedText(static_cast<std::uint8_t>(kPasteEndMark[i]));
    if (byte == 0) return;  // only the held bytes were asked for
  }
  if (byte == key::kEsc) {
    pasteEndMatched_ = 1;
    return;
  }
  PastedText(byte);
}

void KeyDecoder::PastedText(std::uint8_t byte) {
  const bool afterReturn = pasteAfterReturn_;
  pasteAfterReturn_ = byte == '\r';
  if (byte == '\r' || byte == '\n') {
    if (byte == '\n' && afterReturn) return;  // CR LF is one line end
    out_.push_back(key::kEnter);
    return;
  }
  if (byte == key::kTab) {
    out_.push_back(key::kTab);
    return;
  }
  if (byte >= 0x80) {
    Ground(byte, false);  // a UTF-8 character, or nothing
    return;
  }
  if (byte < 0x20 || byte == 0x7F) return;  // no control key acts from pasted text
  Character(byte, false);
}

std::uint8_t KeyDecoder::TakeByte() {
  if (out_.empty()) return 0;
  std::uint8_t byte = out_.front();
  out_.pop_front();
  return byte;
}

std::vector<std::uint8_t> KeyDecoder::TakeAll() {
  std::vector<std::uint8_t> bytes(out_.begin(), out_.end());
  out_.clear();
  return bytes;
}

void KeyDecoder::DropKeys() {
  std::deque<std::uint8_t> marks;
  for (std::size_t i = 0; i + 1 < out_.size(); ++i) {
    if (out_[i] != 0) continue;
    const std::uint8_t scan = out_[++i];
    if (scan == key::kPasteBegin || scan == key::kPasteEnd) {
      marks.push_back(0);
      marks.push_back(scan);
    }
  }
  out_ = std::move(marks);
}

void KeyDecoder::Reset() {
  state_ = State::kGround;
  params_.clear();
  utf8Left_ = 0;
  utf8Alt_ = false;
}

void KeyDecoder::Ground(std::uint8_t byte, bool alt) {
  if (byte == key::kEsc) {
    state_ = State::kEscape;
    return;
  }
  if (byte >= 0x80) {
    int extra = byte >= 0xF8 ? -1 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0) return;  // a stray continuation byte or no UTF-8 at all
    state_ = State::kUtf8;
    utf8Left_ = extra;
    utf8Value_ = byte & (0x3F >> extra);
    utf8Alt_ = alt;
    return;
  }
  Character(byte, alt);
}

void KeyDecoder::Escape(std::uint8_t byte) {
  Reset();
  switch (byte) {
    case '[':
      state_ = State::kCsi;
      return;
    case 'O':
      state_ = State::kSs3;
      return;
    case key::kEsc:  // the first Esc was a lone one; the second is held
      out_.push_back(key::kEsc);
      state_ = State::kEscape;
      return;
    case key::kTab:  // the Linux console's Shift-Tab
      Extended(key::kShiftTab);
      return;
    default:
      Ground(byte, true);
  }
}

void KeyDecoder::Sequence(std::uint8_t byte) {
  if (byte == key::kEsc) {  // an unfinished sequence: drop it, start anew
    Reset();
    state_ = State::kEscape;
    return;
  }
  if (byte < 0x20 || byte >= 0x7F) {  // cannot be part of a sequence: drop it
    Reset();
    FeedByte(byte);
    return;
  }
  if (state_ == State::kDiscard) {  // the rest of an over-long sequence, up to its final byte
    if (byte >= 0x40) Reset();
    return;
  }
  if (state_ == State::kCsiLinux) {
    auto at = kLinuxFunctionFinals.find(static_cast<char>(byte));
    Reset();
    if (at != std::string_view::npos) Extended(ScanCode(FunctionKey(static_cast<int>(at) + 1), 0));
    return;
  }
  if (state_ == State::kCsi && params_.empty() && byte == '[') {
    state_ = State::kCsiLinux;
    return;
  }
  if (byte < 0x40) {  // parameter (30h-3Fh) or intermediate (20h-2Fh) byte
    // No key has a sequence this long: it is dropped whole, and what is
    // left of it is skipped rather than kept or typed.
    if (params_.size() >= kMaxSequenceParams) {
      Reset();
      state_ = State::kDiscard;
      return;
    }
    params_ += static_cast<char>(byte);
    return;
  }
  FinishSequence(byte);
}

void KeyDecoder::FinishSequence(std::uint8_t final) {
  bool ss3 = state_ == State::kSs3;
  std::string params = params_;
  Reset();
  auto numbers = ParseParams(params);
  if (!numbers) return;  // private or unknown form: skipped whole

  if (ss3) {
    if (final == 'M') {
      out_.push_back(key::kEnter);
      return;
    }
    if (final >= kKeypadFirst && final < kKeypadFirst + kKeypadCharacters.size()) {
      out_.push_back(static_cast<std::uint8_t>(kKeypadCharacters[final - kKeypadFirst]));
      return;
    }
  }
  if (final == '~' && !ss3) {
    if (numbers->empty()) return;
    if (numbers->size() == 1 && (*numbers)[0] == kPasteBeginNumber) {
      pasting_ = true;
      pasteEndMatched_ = 0;
      pasteAfterReturn_ = false;
      Extended(key::kPasteBegin);
      return;
    }
    if ((*numbers)[0] == kPasteEndNumber) return;  // an end without a begin
    int modifiers = numbers->size() > 1 ? ModifierBits((*numbers)[1]) : 0;
    if (family_ == TerminalFamily::kLinuxConsole)
      for (const TildeKey& k : kLinuxTildeKeys)
        if (k.number == (*numbers)[0]) return Extended(ScanCode(k.key, k.modifiers | modifiers));
    for (const TildeKey& k : kTildeKeys)
      if (k.number == (*numbers)[0]) return Extended(ScanCode(k.key, k.modifiers | modifiers));
    return;
  }
  for (const FinalLetter& f : kFinalLetters) {
    if (f.letter != final) continue;
    // "Esc [1;5D"; the Esc O form carries the modifier alone ("Esc O 5 D").
    int modifiers = 0;
    if (numbers->size() > 1) modifiers = ModifierBits((*numbers)[1]);
    if (ss3 && numbers->size() == 1) modifiers = ModifierBits((*numbers)[0]);
    return Extended(ScanCode(f.key, modifiers));
  }
}

void KeyDecoder::Character(char32_t character, bool alt) {
  if (alt) {
    // Alt with a letter or a digit has its scan code; Alt with anything else
    // is a key the BIOS does not give, and is dropped.
    if (character < 0x80)
      if (auto scan = key::AltScanCode(static_cast<char>(character))) Extended(*scan);
    return;
  }
  if (character == 0x00) return Extended(key::kCtrlSpace);
  if (character == 0x7F) {
    out_.push_back(key::kBackspace);
    return;
  }
  if (auto code = UnicodeToPc(character)) out_.push_back(*code);
}

void KeyDecoder::Extended(std::uint8_t scanCode) {
  if (scanCode == 0) return;
  if (scanCode == key::kIns) insertActive_ = !insertActive_;
  out_.push_back(0);
  out_.push_back(scanCode);
}

}  // namespace pc
