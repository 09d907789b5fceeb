// Every entry of the key table can be typed on a real terminal: the bytes
// xterm and tmux send for the key go through the platform's key decoder and
// then the editor's sequence decoder, and name the entry's command. The
// letter forms after a prefix, which work where a terminal keeps a key for
// itself, arrive the same way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/commands/key_sequence.h"
#include "pc/terminal/key_decoder.h"

namespace editor {
namespace {

using C = EditorCommand;
using Bytes = std::vector<std::uint8_t>;

struct Typed {
  const char* key;
  std::string terminal;  // what the terminal sends
  C command;
};

// In table order; the terminal bytes as measured in tmux (keypad mode on).
const Typed kTableKeys[] = {
    {"Left", "\x1bOD", C::CharLeft},
    {"Ctrl-S", "\x13", C::CharLeft},
    {"Right", "\x1bOC", C::CharRight},
    {"Ctrl-D", "\x04", C::CharRight},
    {"Ctrl-Left", "\x1b[1;5D", C::WordLeft},
    {"Ctrl-A", "\x01", C::WordLeft},
    {"Ctrl-Right", "\x1b[1;5C", C::WordRight},
    {"Ctrl-F", "\x06", C::WordRight},
    {"Up", "\x1bOA", C::LineUp},
    {"Ctrl-E", "\x05", C::LineUp},
    {"Down", "\x1bOB", C::LineDown},
    {"Ctrl-X", "\x18", C::LineDown},
    {"Ctrl-W", "\x17", C::ScrollUp},
    {"Ctrl-Z", "\x1a", C::ScrollDown},
    {"PgDn", "\x1b[6~", C::PageDown},
    {"Ctrl-C", "\x03", C::PageDown},
    {"PgUp", "\x1b[5~", C::PageUp},
    {"Ctrl-R", "\x12", C::PageUp},
    {"Ctrl-PgUp", "\x1b[5;5~", C::TextStart},
    {"Ctrl-Q Ctrl-R", "\x11\x12", C::TextStart},
    {"Ctrl-PgDn", "\x1b[6;5~", C::TextEnd},
    {"Ctrl-Q Ctrl-C", "\x11\x03", C::TextEnd},
    {"Home", "\x1b[1~", C::LineStart},
    {"Ctrl-Q Ctrl-S", "\x11\x13", C::LineStart},
    {"End", "\x1b[4~", C::LineEnd},
    {"Ctrl-Q Ctrl-D", "\x11\x04", C::LineEnd},
    {"Ctrl-Home", "\x1b[1;5H", C::WindowTop},
    {"Ctrl-Q Ctrl-E", "\x11\x05", C::WindowTop},
    {"Ctrl-End", "\x1b[1;5F", C::WindowBottom},
    {"Ctrl-Q Ctrl-X", "\x11\x18", C::WindowBottom},
    {"Ctrl-J Ctrl-L", "\x0a\x0c", C::GotoLine},
    {"Alt-G", "\x1bg", C::GotoLine},
    {"Ctrl-J Ctrl-C", "\x0a\x03", C::GotoColumn},
    {"Ctrl-Q Ctrl-P", "\x11\x10", C::GotoPreviousPosition},
    {"Ctrl-Q Ctrl-U", "\x11\x15", C::UndoDelete},
    {"Ctrl-Q Ctrl-L", "\x11\x0c", C::RestoreLine},
    {"Tab", "\t", C::Tab},
    {"Ctrl-P", "\x10", C::LiteralChar},
    {"Enter", "\r", C::NewLine},
    {"Ctrl-N", "\x0e", C::InsertLine},
    {"Del", "\x1b[3~", C::DeleteChar},
    {"Ctrl-G", "\x07", C::DeleteChar},
    {"Ctrl-H", "\x08", C::DeleteLeftChar},
    // The table's DEL (127) entry: the Backspace key sends 7F, which reaches
    // the editor as the BIOS's 8, the same command.
    {"Backspace", "\x7f", C::DeleteLeftChar},
    {"Ctrl-T", "\x14", C::DeleteWord},
    {"Ctrl-Q Ctrl-Y", "\x11\x19", C::DeleteToLineEnd},
    {"Ctrl-Y", "\x19", C::DeleteLine},
    {"Ctrl-Q Ctrl-F", "\x11\x06", C::Find},
    {"Alt-S", "\x1bs", C::Find},
    {"Ctrl-Q Ctrl-A", "\x11\x01", C::FindReplace},
    {"Alt-T", "\x1bt", C::FindReplace},
    {"Ctrl-L", "\x0c", C::FindNext},
    {"Ctrl-K Ctrl-Q", "\x0b\x11", C::Abandon},
    {"Alt-Q", "\x1bq", C::Abandon},
    {"Ctrl-K Ctrl-R", "\x0b\x12", C::ReadFile},
    {"Alt-R", "\x1br", C::ReadFile},
    {"Ctrl-K Ctrl-S", "\x0b\x13", C::SaveContinue},
    {"Ctrl-K Ctrl-W", "\x0b\x17", C::WriteBlock},
    {"Alt-W", "\x1bw", C::WriteBlock},
    {"Ctrl-K Ctrl-X", "\x0b\x18", C::SaveExit},
    {"F2", "\x1bOQ", C::SaveExit},
    {"Shift-F3", "\x1b[1;2R", C::AddWindow},
    {"Ctrl-O Ctrl-S", "\x0f\x13", C::SizeWindow},
    {"Ctrl-O Ctrl-N", "\x0f\x0e", C::NextWindow},
    {"F6", "\x1b[17~", C::NextWindow},
    {"Ctrl-K Ctrl-B", "\x0b\x02", C::MarkBlockBegin},
    {"F7", "\x1b[18~", C::MarkBlockBegin},
    {"Ctrl-K Ctrl-K", "\x0b\x0b", C::MarkBlockEnd},
    {"F8", "\x1b[19~", C::MarkBlockEnd},
    {"Ctrl-Q Ctrl-B", "\x11\x02", C::GotoBlockBegin},
    {"Ctrl-Q Ctrl-K", "\x11\x0b", C::GotoBlockEnd},
    {"Ctrl-K Ctrl-C", "\x0b\x03", C::CopyBlock},
    {"Ctrl-K Ctrl-V", "\x0b\x16", C::MoveBlock},
    {"Ctrl-K Ctrl-Y", "\x0b\x19", C::DeleteBlock},
    {"Ctrl-K Ctrl-H", "\x0b\x08", C::HideBlock},
    {"Ctrl-K Ctrl-T", "\x0b\x14", C::MarkWord},
    {"Ctrl-K Ctrl-M", "\x0b\r", C::ToggleMarkers},
    {"Ctrl-K 0", "\x0b" "0", C::SetMarker0},
    {"Ctrl-K 1", "\x0b" "1", C::SetMarker1},
    {"Ctrl-K 2", "\x0b" "2", C::SetMarker2},
    {"Ctrl-K 3", "\x0b" "3", C::SetMarker3},
    {"Ctrl-K 4", "\x0b" "4", C::SetMarker4},
    {"Ctrl-Q 0", "\x11" "0", C::GotoMarker0},
    {"Ctrl-Q 1", "\x11" "1", C::GotoMarker1},
    {"Ctrl-Q 2", "\x11" "2", C::GotoMarker2},
    {"Ctrl-Q 3", "\x11" "3", C::GotoMarker3},
    {"Ctrl-Q 4", "\x11" "4", C::GotoMarker4},
    {"Ctrl-V", "\x16", C::ToggleInsert},
    {"Ins", "\x1b[2~", C::ToggleInsert},
    {"Ctrl-Q Ctrl-I", "\x11\t", C::ToggleIndent},
    {"F1", "\x1bOP", C::Help},
    {"Ctrl-K Ctrl-N", "\x0b\x0e", C::SaveAs},
    {"Ctrl-O Ctrl-P", "\x0f\x10", C::PreviousWindow},
    {"Shift-F6", "\x1b[17;2~", C::PreviousWindow},
    {"Ctrl-U", "\x15", C::AbortKey},
    {"Ctrl-K Ctrl-D", "\x0b\x04", C::SaveExit},
    {"Alt-U", "\x1bu", C::Undo},
    {"Ctrl-O Ctrl-U", "\x0f\x15", C::Undo},
    {"Alt-E", "\x1b" "e", C::Redo},
    {"Ctrl-O Ctrl-R", "\x0f\x12", C::Redo},
};

// The letter forms the README offers for keys a terminal may keep.
const Typed kLetterForms[] = {
    {"Ctrl-K b", "\x0b" "b", C::MarkBlockBegin},
    {"Ctrl-K K", "\x0b" "K", C::MarkBlockEnd},
    {"Ctrl-K x", "\x0b" "x", C::SaveExit},
    {"Ctrl-K q", "\x0b" "q", C::Abandon},
    {"Ctrl-Q r", "\x11" "r", C::TextStart},
    {"Ctrl-Q C", "\x11" "C", C::TextEnd},
    {"Ctrl-Q e", "\x11" "e", C::WindowTop},
    {"Ctrl-J l", "\x0a" "l", C::GotoLine},
    {"Ctrl-O n", "\x0f" "n", C::NextWindow},
    {"Ctrl-O p", "\x0f" "p", C::PreviousWindow},
    {"Ctrl-K d", "\x0b" "d", C::SaveExit},
    {"Ctrl-K D", "\x0b" "D", C::SaveExit},
    {"Ctrl-O u", "\x0f" "u", C::Undo},
    {"Ctrl-O R", "\x0f" "R", C::Redo},
};

// The BIOS bytes the platform gives for what the terminal sent.
Bytes BiosBytes(const std::string& terminal) {
  pc::KeyDecoder decoder(pc::TerminalFamily::kXterm);
  decoder.FeedBytes(terminal);
  if (decoder.Holding()) decoder.Timeout();
  return decoder.TakeAll();
}

// The keys fed to the pending sequence one by one, as the main loop does;
// the decode of the last one, and the keys that made it.
Decoded Decode(const Bytes& bios, Bytes& pendingKeys) {
  PendingKeys pending;
  Decoded decoded;
  for (std::uint8_t b : bios) {
    AddPendingKey(pending, b);
    decoded = DecodeKeySequence(KeyCommandTableArea(), pending);
  }
  pendingKeys.assign(pending.keys.begin(), pending.keys.begin() + std::min<int>(pending.count, kMaxSequenceKeys));
  return decoded;
}

// Key sequences kept as strings of their bytes (a set of byte vectors makes
// GCC 12 warn falsely about its comparison when optimising).
using KeySequences = std::set<std::string>;

std::string AsSequence(const Bytes& keys) { return std::string(keys.begin(), keys.end()); }

// The key bytes of every entry of the table.
KeySequences TableEntries() {
  KeySequences entries;
  const auto area = KeyCommandTableArea();
  for (std::size_t at = 0; area[at] != 0; at += area[at] + 2u) {
    entries.insert(std::string(area.begin() + at + 1, area.begin() + at + 1 + area[at]));
  }
  return entries;
}

TEST(TerminalKeys, EveryTableEntryArrivesFromTheTerminal) {
  KeySequences reached;
  for (const Typed& t : kTableKeys) {
    Bytes keys;
    const Decoded d = Decode(BiosBytes(t.terminal), keys);
    EXPECT_EQ(d.result, DecodeResult::Found) << t.key;
    EXPECT_EQ(d.command, t.command) << t.key << " gave " << CommandName(d.command);
    reached.insert(AsSequence(keys));
  }
  // Every entry but DEL (127), whose command comes by Backspace.
  KeySequences missing;
  for (const std::string& entry : TableEntries()) {
    if (!reached.contains(entry)) missing.insert(entry);
  }
  EXPECT_EQ(missing, (KeySequences{"\x7f"}));
}

TEST(TerminalKeys, LetterFormsAfterAPrefixArriveAsWell) {
  for (const Typed& t : kLetterForms) {
    Bytes keys;
    const Decoded d = Decode(BiosBytes(t.terminal), keys);
    EXPECT_EQ(d.result, DecodeResult::Found) << t.key;
    EXPECT_EQ(d.command, t.command) << t.key << " gave " << CommandName(d.command);
  }
}

}  // namespace
}  // namespace editor
