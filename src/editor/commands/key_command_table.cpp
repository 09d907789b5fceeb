// The built-in key table, written with named keys and built into the byte
// area at compile time. An extended key is 0 and its scan code; a control
// key is its control code; the second key of a prefix sequence is stored
// folded (Ctrl-K B as 0B 02), so a prefix is followed by Ctrl(letter) or a
// digit.
#include "editor/commands/key_command_table.h"

#include <array>
#include <initializer_list>

#include "editor/commands/editor_command.h"
#include "pc/key_codes.h"

namespace editor {
namespace {

namespace key = pc::key;
using C = EditorCommand;

// The key bytes of one entry.
struct Keys {
  std::array<std::uint8_t, kMaxSequenceKeys> bytes{};
  std::uint8_t count = 0;

  constexpr Keys(std::initializer_list<std::uint8_t> list) {
    for (std::uint8_t b : list) bytes[count++] = b;
  }
};

constexpr std::uint8_t Control(char letter) { return static_cast<std::uint8_t>(letter - '@'); }
// Ctrl and a letter: one key.
constexpr Keys Ctrl(char letter) { return {Control(letter)}; }
// An extended key by its scan code.
constexpr Keys Ext(std::uint8_t scanCode) { return {0, scanCode}; }
// Alt and a letter (the BIOS's scan code of the letter's key); no keys for
// anything else, which fails the table's check.
constexpr Keys Alt(char letter) {
  const auto scanCode = key::AltScanCode(letter);
  return scanCode ? Ext(*scanCode) : Keys{};
}
// A prefix control key and a second control key (or its letter, folded).
constexpr Keys CtrlPair(char prefix, char second) { return {Control(prefix), Control(second)}; }
// A prefix control key and a digit, which is stored unfolded.
constexpr Keys CtrlDigit(char prefix, char digit) { return {Control(prefix), static_cast<std::uint8_t>(digit)}; }

struct Entry {
  Keys keys;
  EditorCommand command;
};

// In table order: the decoder takes the first entry that agrees.
constexpr Entry kEntries[] = {
    {Ext(key::kLeft), C::CharLeft},
    {Ctrl('S'), C::CharLeft},
    {Ext(key::kRight), C::CharRight},
    {Ctrl('D'), C::CharRight},
    {Ext(key::kCtrlLeft), C::WordLeft},
    {Ctrl('A'), C::WordLeft},
    {Ext(key::kCtrlRight), C::WordRight},
    {Ctrl('F'), C::WordRight},
    {Ext(key::kUp), C::LineUp},
    {Ctrl('E'), C::LineUp},
    {Ext(key::kDown), C::LineDown},
    {Ctrl('X'), C::LineDown},
    {Ctrl('W'), C::ScrollUp},
    {Ctrl('Z'), C::ScrollDown},
    {Ext(key::kPgDn), C::PageDown},
    {Ctrl('C'), C::PageDown},
    {Ext(key::kPgUp), C::PageUp},
    {Ctrl('R'), C::PageUp},
    {Ext(key::kCtrlPgUp), C::TextStart},
    {CtrlPair('Q', 'R'), C::TextStart},
    {Ext(key::kCtrlPgDn), C::TextEnd},
    {CtrlPair('Q', 'C'), C::TextEnd},
    {Ext(key::kHome), C::LineStart},
    {CtrlPair('Q', 'S'), C::LineStart},
    {Ext(key::kEnd), C::LineEnd},
    {CtrlPair('Q', 'D'), C::LineEnd},
    {Ext(key::kCtrlHome), C::WindowTop},
    {CtrlPair('Q', 'E'), C::WindowTop},
    {Ext(key::kCtrlEnd), C::WindowBottom},
    {CtrlPair('Q', 'X'), C::WindowBottom},
    {CtrlPair('J', 'L'), C::GotoLine},
    {Alt('G'), C::GotoLine},
    {CtrlPair('J', 'C'), C::GotoColumn},
    {CtrlPair('Q', 'P'), C::GotoPreviousPosition},
    {CtrlPair('Q', 'U'), C::UndoDelete},
    {CtrlPair('Q', 'L'), C::RestoreLine},
    {{key::kTab}, C::Tab},
    {Ctrl('P'), C::LiteralChar},
    {{key::kEnter}, C::NewLine},
    {Ctrl('N'), C::InsertLine},
    {Ext(key::kDel), C::DeleteChar},
    {Ctrl('G'), C::DeleteChar},
    {{key::kBackspace}, C::DeleteLeftChar},
    {{127}, C::DeleteLeftChar},
    {Ctrl('T'), C::DeleteWord},
    {CtrlPair('Q', 'Y'), C::DeleteToLineEnd},
    {Ctrl('Y'), C::DeleteLine},
    {CtrlPair('Q', 'F'), C::Find},
    {Alt('S'), C::Find},
    {CtrlPair('Q', 'A'), C::FindReplace},
    {Alt('T'), C::FindReplace},
    {Ctrl('L'), C::FindNext},
    {CtrlPair('K', 'Q'), C::Abandon},
    {Alt('Q'), C::Abandon},
    {CtrlPair('K', 'R'), C::ReadFile},
    {Alt('R'), C::ReadFile},
    {CtrlPair('K', 'S'), C::SaveContinue},
    {CtrlPair('K', 'W'), C::WriteBlock},
    {Alt('W'), C::WriteBlock},
    {CtrlPair('K', 'X'), C::SaveExit},
    {Ext(key::FunctionKey(2)), C::SaveExit},
    {Ext(key::ShiftFunctionKey(3)), C::AddWindow},
    {CtrlPair('O', 'S'), C::SizeWindow},
    {CtrlPair('O', 'N'), C::NextWindow},
    {Ext(key::FunctionKey(6)), C::NextWindow},
    {CtrlPair('K', 'B'), C::MarkBlockBegin},
    {Ext(key::FunctionKey(7)), C::MarkBlockBegin},
    {CtrlPair('K', 'K'), C::MarkBlockEnd},
    {Ext(key::FunctionKey(8)), C::MarkBlockEnd},
    {CtrlPair('Q', 'B'), C::GotoBlockBegin},
    {CtrlPair('Q', 'K'), C::GotoBlockEnd},
    {CtrlPair('K', 'C'), C::CopyBlock},
    {CtrlPair('K', 'V'), C::MoveBlock},
    {CtrlPair('K', 'Y'), C::DeleteBlock},
    {CtrlPair('K', 'H'), C::HideBlock},
    {CtrlPair('K', 'T'), C::MarkWord},
    {CtrlPair('K', 'M'), C::ToggleMarkers},
    {CtrlDigit('K', '0'), C::SetMarker0},
    {CtrlDigit('K', '1'), C::SetMarker1},
    {CtrlDigit('K', '2'), C::SetMarker2},
    {CtrlDigit('K', '3'), C::SetMarker3},
    {CtrlDigit('K', '4'), C::SetMarker4},
    {CtrlDigit('Q', '0'), C::GotoMarker0},
    {CtrlDigit('Q', '1'), C::GotoMarker1},
    {CtrlDigit('Q', '2'), C::GotoMarker2},
    {CtrlDigit('Q', '3'), C::GotoMarker3},
    {CtrlDigit('Q', '4'), C::GotoMarker4},
    {Ctrl('V'), C::ToggleInsert},
    {Ext(key::kIns), C::ToggleInsert},
    {CtrlPair('Q', 'I'), C::ToggleIndent},
    {Ext(key::FunctionKey(1)), C::Help},
    {CtrlPair('K', 'N'), C::SaveAs},
    {CtrlPair('O', 'P'), C::PreviousWindow},
    {Ext(key::ShiftFunctionKey(6)), C::PreviousWindow},
    {Ctrl('U'), C::AbortKey},
    // Added behind the classic entries, in the area's free room.
    {CtrlPair('K', 'D'), C::SaveExit},
    {Alt('U'), C::Undo},
    {CtrlPair('O', 'U'), C::Undo},
    {Alt('E'), C::Redo},
    {CtrlPair('O', 'R'), C::Redo},
};

// Bytes the entries take: a count, the keys and the command each.
constexpr std::size_t TableBytes() {
  std::size_t n = 0;
  for (const Entry& e : kEntries) n += e.keys.count + 2u;
  return n;
}

// Each entry has 1 to kMaxSequenceKeys keys and a code of the command
// table; every code has an entry; no entry is hidden behind an earlier one
// whose keys begin it (the decoder would never reach it).
constexpr bool EntriesAreSound() {
  std::array<bool, kLastEditorCommand + 1> reached{};
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& e = kEntries[i];
    const int code = CodeOf(e.command);
    if (e.keys.count < 1 || e.keys.count > kMaxSequenceKeys || code < 0 || code > kLastEditorCommand) return false;
    reached[static_cast<std::size_t>(code)] = true;
    for (std::size_t j = 0; j < i; ++j) {
      const Keys& earlier = kEntries[j].keys;
      bool agree = true;
      for (int k = 0; k < earlier.count && k < e.keys.count; ++k) agree = agree && earlier.bytes[k] == e.keys.bytes[k];
      if (agree) return false;
    }
  }
  for (bool r : reached) {
    if (!r) return false;
  }
  return true;
}

constexpr std::array<std::uint8_t, kKeyTableAreaSize> BuildArea() {
  std::array<std::uint8_t, kKeyTableAreaSize> area{};
  std::size_t at = 0;
  for (const Entry& e : kEntries) {
    area[at++] = e.keys.count;
    for (int k = 0; k < e.keys.count; ++k) area[at++] = e.keys.bytes[k];
    area[at++] = static_cast<std::uint8_t>(CodeOf(e.command));
  }
  area[at] = 0;  // the end of the table; the rest of the area is zero too
  return area;
}

static_assert(EntriesAreSound(), "every entry reachable, every command keyed");
static_assert(TableBytes() < kKeyTableAreaSize, "the table and its terminator fit the area");

constexpr std::array<std::uint8_t, kKeyTableAreaSize> kArea = BuildArea();

}  // namespace

std::span<const std::uint8_t, kKeyTableAreaSize> KeyCommandTableArea() { return kArea; }

}  // namespace editor
