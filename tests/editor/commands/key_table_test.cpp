// The built-in key table: its entries in order against the keys written by
// name, its size and layout in the area, and every command reachable.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "editor/commands/command_table.h"
#include "editor/commands/editor_command.h"
#include "editor/commands/key_command_table.h"
#include "pc/key_codes.h"

namespace editor {
namespace {

using Keys = std::vector<std::uint8_t>;
namespace key = pc::key;

// Subtracting '@' (64) turns a capital into its control code: 'S' is 83, so Ctrl('S') gives 19
// (0x13). The letter must be a capital; a small 's' would give 51, which is the digit '3'.
Keys Ctrl(char letter) { return {static_cast<std::uint8_t>(letter - '@')}; }
// An extended key takes two bytes in the table, a 0 and then the scan code, so it counts as two
// keys of a sequence.
Keys Ext(std::uint8_t scanCode) { return {0, scanCode}; }
// The result of AltScanCode is dereferenced unchecked, so pass only letters that have an Alt scan
// code. Alt('G') gives 0, 0x22.
Keys Alt(char letter) { return Ext(*key::AltScanCode(letter)); }
// The second key is stored as its control code too, so CtrlPair('K', 'B') is 0x0B, 0x02. One entry
// is enough for Ctrl-K b, Ctrl-K B and Ctrl-K Ctrl-B, because the decoder folds a letter after a
// prefix.
Keys CtrlPair(char prefix, char second) { return {Ctrl(prefix)[0], Ctrl(second)[0]}; }
// A digit keeps its character code, since the decoder does not fold digits: CtrlDigit('K', '0') is
// 0x0B, 0x30. Passing it through Ctrl would wrap below zero and give 240.
Keys CtrlDigit(char prefix, char digit) { return {Ctrl(prefix)[0], static_cast<std::uint8_t>(digit)}; }

// One table entry without its count byte; the count is the size of keys.
struct Row {
  Keys keys;
  EditorCommand command;
};

// The table as a user reads it, in table order.
std::vector<Row> ExpectedTable() {
  using C = EditorCommand;
  // The order counts, because the test below compares entry by entry and the decoder takes the
  // first entry that agrees. A new command belongs at the end: an entry put among the first 95
  // would also shift the bytes that kClassicBytes pins down.
  return {
      {Ext(key::kLeft), C::CharLeft},          {Ctrl('S'), C::CharLeft},
      {Ext(key::kRight), C::CharRight},        {Ctrl('D'), C::CharRight},
      {Ext(key::kCtrlLeft), C::WordLeft},      {Ctrl('A'), C::WordLeft},
      {Ext(key::kCtrlRight), C::WordRight},    {Ctrl('F'), C::WordRight},
      {Ext(key::kUp), C::LineUp},              {Ctrl('E'), C::LineUp},
      {Ext(key::kDown), C::LineDown},          {Ctrl('X'), C::LineDown},
      {Ctrl('W'), C::ScrollUp},                {Ctrl('Z'), C::ScrollDown},
      {Ext(key::kPgDn), C::PageDown},          {Ctrl('C'), C::PageDown},
      {Ext(key::kPgUp), C::PageUp},            {Ctrl('R'), C::PageUp},
      {Ext(key::kCtrlPgUp), C::TextStart},     {CtrlPair('Q', 'R'), C::TextStart},
      {Ext(key::kCtrlPgDn), C::TextEnd},       {CtrlPair('Q', 'C'), C::TextEnd},
      {Ext(key::kHome), C::LineStart},         {CtrlPair('Q', 'S'), C::LineStart},
      {Ext(key::kEnd), C::LineEnd},            {CtrlPair('Q', 'D'), C::LineEnd},
      {Ext(key::kCtrlHome), C::WindowTop},     {CtrlPair('Q', 'E'), C::WindowTop},
      {Ext(key::kCtrlEnd), C::WindowBottom},   {CtrlPair('Q', 'X'), C::WindowBottom},
      {CtrlPair('J', 'L'), C::GotoLine},       {Alt('G'), C::GotoLine},
      {CtrlPair('J', 'C'), C::GotoColumn},     {CtrlPair('Q', 'P'), C::GotoPreviousPosition},
      {CtrlPair('Q', 'U'), C::UndoDelete},     {CtrlPair('Q', 'L'), C::RestoreLine},
      {{key::kTab}, C::Tab},                   {Ctrl('P'), C::LiteralChar},
      {{key::kEnter}, C::NewLine},             {Ctrl('N'), C::InsertLine},
      {Ext(key::kDel), C::DeleteChar},         {Ctrl('G'), C::DeleteChar},
      {{key::kBackspace}, C::DeleteLeftChar},  {{127}, C::DeleteLeftChar},
      {Ctrl('T'), C::DeleteWord},              {CtrlPair('Q', 'Y'), C::DeleteToLineEnd},
      {Ctrl('Y'), C::DeleteLine},              {CtrlPair('Q', 'F'), C::Find},
      {Alt('S'), C::Find},                     {CtrlPair('Q', 'A'), C::FindReplace},
      {Alt('T'), C::FindReplace},              {Ctrl('L'), C::FindNext},
      {CtrlPair('K', 'Q'), C::Abandon},        {Alt('Q'), C::Abandon},
      {CtrlPair('K', 'R'), C::ReadFile},       {Alt('R'), C::ReadFile},
      {CtrlPair('K', 'S'), C::SaveContinue},   {CtrlPair('K', 'W'), C::WriteBlock},
      {Alt('W'), C::WriteBlock},               {CtrlPair('K', 'X'), C::SaveExit},
      {Ext(key::FunctionKey(2)), C::SaveExit}, {Ext(key::ShiftFunctionKey(3)), C::AddWindow},
      {CtrlPair('O', 'S'), C::SizeWindow},     {CtrlPair('O', 'N'), C::NextWindow},
      {Ext(key::FunctionKey(6)), C::NextWindow},
      {CtrlPair('K', 'B'), C::MarkBlockBegin}, {Ext(key::FunctionKey(7)), C::MarkBlockBegin},
      {CtrlPair('K', 'K'), C::MarkBlockEnd},   {Ext(key::FunctionKey(8)), C::MarkBlockEnd},
      {CtrlPair('Q', 'B'), C::GotoBlockBegin}, {CtrlPair('Q', 'K'), C::GotoBlockEnd},
      {CtrlPair('K', 'C'), C::CopyBlock},      {CtrlPair('K', 'V'), C::MoveBlock},
      {CtrlPair('K', 'Y'), C::DeleteBlock},    {CtrlPair('K', 'H'), C::HideBlock},
      {CtrlPair('K', 'T'), C::MarkWord},       {CtrlPair('K', 'M'), C::ToggleMarkers},
      {CtrlDigit('K', '0'), C::SetMarker0},    {CtrlDigit('K', '1'), C::SetMarker1},
      {CtrlDigit('K', '2'), C::SetMarker2},    {CtrlDigit('K', '3'), C::SetMarker3},
      {CtrlDigit('K', '4'), C::SetMarker4},    {CtrlDigit('Q', '0'), C::GotoMarker0},
      {CtrlDigit('Q', '1'), C::GotoMarker1},   {CtrlDigit('Q', '2'), C::GotoMarker2},
      {CtrlDigit('Q', '3'), C::GotoMarker3},   {CtrlDigit('Q', '4'), C::GotoMarker4},
      {Ctrl('V'), C::ToggleInsert},            {Ext(key::kIns), C::ToggleInsert},
      {CtrlPair('Q', 'I'), C::ToggleIndent},   {Ext(key::FunctionKey(1)), C::Help},
      {CtrlPair('K', 'N'), C::SaveAs},         {CtrlPair('O', 'P'), C::PreviousWindow},
      {Ext(key::ShiftFunctionKey(6)), C::PreviousWindow},
      {Ctrl('U'), C::AbortKey},
      // Behind the classic entries, in the area's free room.
      {CtrlPair('K', 'D'), C::SaveExit},
      {Alt('U'), C::Undo},                     {CtrlPair('O', 'U'), C::Undo},
      {Alt('E'), C::Redo},                     {CtrlPair('O', 'R'), C::Redo},
  };
}

// The entries of the area up to the first zero count.
std::vector<Row> EntriesOf(std::span<const std::uint8_t> area, std::size_t& terminator) {
  // An entry is a count n, then n key bytes, then the command code. For 2,0x00,0x4B,0 at offset 0,
  // the keys are bytes 1 and 2, the command is byte 3 and the next entry starts at 4.
  std::vector<Row> rows;
  std::size_t at = 0;
  // Only a 0 in the count's place ends the table. A 0 among the keys starts an extended key, and a
  // 0 as command is CharLeft. The loop has no other bound, so the area must hold a zero count
  // behind its last entry.
  while (area[at] != 0) {
    const std::size_t n = area[at];
    rows.push_back({Keys(area.begin() + at + 1, area.begin() + at + 1 + n),
                    static_cast<EditorCommand>(area[at + 1 + n])});
    // The 2 stands for the count byte and the command byte around the n keys.
    at += n + 2;
  }
  // The offset of the zero count is also the number of bytes the entries take up.
  terminator = at;
  return rows;
}

// Keys and command are checked separately, so a failure tells whether the entry has the wrong keys
// or is bound to the wrong command.
TEST(KeyCommandTable, EntriesMatchTheKeysByNameInOrder) {
  std::size_t terminator = 0;
  const std::vector<Row> entries = EntriesOf(KeyCommandTableArea(), terminator);
  const std::vector<Row> expected = ExpectedTable();
  // Both sizes are asserted rather than expected: the loop indexes the two vectors together, and a
  // shorter one would be read past its end.
  ASSERT_EQ(entries.size(), 100u);
  ASSERT_EQ(expected.size(), 100u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].keys, expected[i].keys) << "entry " << i + 1 << " " << CommandName(expected[i].command);
    EXPECT_EQ(entries[i].command, expected[i].command) << "entry " << i + 1;
  }
}

// The 95 entries' bytes as they were written out by hand before the table
// was built from named keys; they must not change.
constexpr std::uint8_t kClassicBytes[] = {
    // clang-format off
    2,0x00,0x4B,0, 1,0x13,0, 2,0x00,0x4D,1, 1,0x04,1, 2,0x00,0x73,2, 1,0x01,2, 2,0x00,0x74,3, 1,0x06,3,
    2,0x00,0x48,4, 1,0x05,4, 2,0x00,0x50,5, 1,0x18,5, 1,0x17,6, 1,0x1A,7, 2,0x00,0x51,8, 1,0x03,8,
    2,0x00,0x49,9, 1,0x12,9, 2,0x00,0x84,10, 2,0x11,0x12,10, 2,0x00,0x76,11, 2,0x11,0x03,11,
    2,0x00,0x47,12, 2,0x11,0x13,12, 2,0x00,0x4F,13, 2,0x11,0x04,13, 2,0x00,0x77,14, 2,0x11,0x05,14,
    2,0x00,0x75,15, 2,0x11,0x18,15, 2,0x0A,0x0C,16, 2,0x00,0x22,16, 2,0x0A,0x03,17, 2,0x11,0x10,18,
    2,0x11,0x15,19, 2,0x11,0x0C,20, 1,0x09,21, 1,0x10,22, 1,0x0D,23, 1,0x0E,24, 2,0x00,0x53,25,
    1,0x07,25, 1,0x08,26, 1,0x7F,26, 1,0x14,27, 2,0x11,0x19,28, 1,0x19,29, 2,0x11,0x06,30,
    2,0x00,0x1F,30, 2,0x11,0x01,31, 2,0x00,0x14,31, 1,0x0C,32, 2,0x0B,0x11,33, 2,0x00,0x10,33,
    2,0x0B,0x12,34, 2,0x00,0x13,34, 2,0x0B,0x13,35, 2,0x0B,0x17,36, 2,0x00,0x11,36, 2,0x0B,0x18,37,
    2,0x00,0x3C,37, 2,0x00,0x56,38, 2,0x0F,0x13,39, 2,0x0F,0x0E,40, 2,0x00,0x40,40, 2,0x0B,0x02,41,
    2,0x00,0x41,41, 2,0x0B,0x0B,42, 2,0x00,0x42,42, 2,0x11,0x02,43, 2,0x11,0x0B,44, 2,0x0B,0x03,45,
    2,0x0B,0x16,46, 2,0x0B,0x19,47, 2,0x0B,0x08,48, 2,0x0B,0x14,49, 2,0x0B,0x0D,50, 2,0x0B,0x30,51,
    2,0x0B,0x31,52, 2,0x0B,0x32,53, 2,0x0B,0x33,54, 2,0x0B,0x34,55, 2,0x11,0x30,56, 2,0x11,0x31,57,
    2,0x11,0x32,58, 2,0x11,0x33,59, 2,0x11,0x34,60, 1,0x16,61, 2,0x00,0x52,61, 2,0x11,0x09,62,
    2,0x00,0x3B,63, 2,0x0B,0x0E,64, 2,0x0F,0x10,65, 2,0x00,0x59,65, 1,0x15,66,
    // clang-format on
};

// Compares raw bytes, without EntriesOf or the key helpers, so a mistake in those cannot hide a
// changed table.
TEST(KeyCommandTable, ClassicEntriesKeepTheirBytes) {
  const auto area = KeyCommandTableArea();
  // The 358 bytes are 22 one-key entries of 3 bytes and 73 two-key entries of 4. This guards the
  // array above against a dropped or added byte, as std::equal takes its length from that array
  // alone.
  ASSERT_EQ(std::size(kClassicBytes), 358u);
  EXPECT_TRUE(std::equal(std::begin(kClassicBytes), std::end(kClassicBytes), area.begin()));
}

// The five entries behind the classic ones have two keys each, so they add 5 * 4 = 20 bytes to the
// 358, which puts the terminator at 378. Adding an entry moves this number and the entry counts
// above.
TEST(KeyCommandTable, FillsTheStartOfAZeroArea) {
  const auto area = KeyCommandTableArea();
  EXPECT_EQ(area.size(), 33969u);
  std::size_t terminator = 0;
  // Called only for the terminator's offset; the entries themselves are dropped.
  EntriesOf(area, terminator);
  EXPECT_EQ(terminator, 378u);  // 100 entries in 378 bytes, then the 0
  // The range starts at the terminator itself, so this also proves that no entry lies hidden
  // behind it.
  EXPECT_TRUE(std::all_of(area.begin() + terminator, area.end(), [](std::uint8_t b) { return b == 0; }));
}

// Collecting the codes in a set merges commands that have several keys, so 100 entries come down
// to 69 codes.
TEST(KeyCommandTable, EveryCommandHasAKeyAndNoEntryGoesBeyond) {
  std::size_t terminator = 0;
  std::set<int> codes;
  for (const Row& row : EntriesOf(KeyCommandTableArea(), terminator)) {
    codes.insert(CodeOf(row.command));
    // The decoder keeps only this many pending keys, so a longer entry could never be found.
    EXPECT_LE(row.keys.size(), static_cast<std::size_t>(kMaxSequenceKeys));
  }
  // The three checks work together: 69 different codes that start at 0 and end at 68 leave no gap,
  // so no command in between lacks a key.
  EXPECT_EQ(codes.size(), 69u);
  EXPECT_EQ(*codes.begin(), 0);
  EXPECT_EQ(*codes.rbegin(), kLastEditorCommand);
}

TEST(EditorCommands, GroupsFollowTheCodeRanges) {
  struct Case {
    int code, group;
  };
  // Each group from 1 to 8 is tested at the first and last code of its main range, where a wrong
  // bound would show. Codes 67 and 68 lie apart from 19 to 29 but share group 3, and 66 has group
  // 0. The values from 69 on and the negative ones are no commands and must give 0 as well.
  const Case cases[] = {{0, 1},  {9, 1},  {10, 2}, {18, 2}, {19, 3}, {29, 3}, {30, 4}, {37, 4}, {38, 5},
                        {40, 5}, {41, 6}, {60, 6}, {61, 7}, {62, 7}, {63, 8}, {65, 8}, {66, 0}, {67, 3}, {68, 3}, {69, 0},
                        {127, 0}, {-1, 0}, {-128, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CommandGroup(static_cast<EditorCommand>(c.code)), c.group) << c.code;
  }
  EXPECT_EQ(CommandName(EditorCommand::GotoPreviousPosition), "GotoPreviousPosition");
  EXPECT_EQ(CommandName(EditorCommand::AbortKey), "AbortKey");
  EXPECT_EQ(CommandName(EditorCommand::Redo), "Redo");
  // 69 is the first code behind the last command, so its name must come back empty instead of
  // being read from beyond the names.
  EXPECT_EQ(CommandName(static_cast<EditorCommand>(69)), "");
}

}  // namespace
}  // namespace editor
