// Decoding pending key sequences: folding after a prefix, the three results,
// the decoder's limits on the table and on the pending count, and how the
// pending keys are shown.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "editor/commands/key_sequence.h"
#include "pc/key_codes.h"

namespace editor {
namespace {

namespace key = pc::key;
constexpr std::uint8_t kCtrlK = 11, kCtrlQ = 17, kCtrlJ = 10;

// Feeds the keys one by one, as the main loop does, and gives the result of
// the last decode.
Decoded Feed(PendingKeys& pending, const std::vector<std::uint8_t>& keys,
             std::span<const std::uint8_t> table = KeyCommandTableArea()) {
  Decoded d;
  for (std::uint8_t k : keys) {
    AddPendingKey(pending, k);
    d = DecodeKeySequence(table, pending);
  }
  return d;
}

Decoded Feed(const std::vector<std::uint8_t>& keys) {
  PendingKeys pending;
  return Feed(pending, keys);
}

TEST(KeySequence, SequencesDecodeToTheirCommands) {
  struct Case {
    std::vector<std::uint8_t> keys;
    EditorCommand command;
  };
  const Case cases[] = {
      // After a prefix, a letter in either case and its control code are one key.
      {{kCtrlK, 'b'}, EditorCommand::MarkBlockBegin},
      {{kCtrlK, 'B'}, EditorCommand::MarkBlockBegin},
      {{kCtrlK, 2}, EditorCommand::MarkBlockBegin},
      {{kCtrlJ, 'l'}, EditorCommand::GotoLine},
      {{0, *key::AltScanCode('G')}, EditorCommand::GotoLine},
      // Digits are not folded.
      {{kCtrlK, '0'}, EditorCommand::SetMarker0},
      {{kCtrlQ, '3'}, EditorCommand::GotoMarker3},
      {{key::kBackspace}, EditorCommand::DeleteLeftChar},
      {{127}, EditorCommand::DeleteLeftChar},
      {{0, key::kDel}, EditorCommand::DeleteChar},
      {{7}, EditorCommand::DeleteChar},
      {{21}, EditorCommand::AbortKey},
      // A scan code is never folded: 0 then 'H' is Up, not 0 then Ctrl-H.
      {{0, key::kUp}, EditorCommand::LineUp},
  };
  for (const Case& c : cases) {
    const Decoded d = Feed(c.keys);
    EXPECT_EQ(d.result, DecodeResult::Found) << CommandName(c.command);
    EXPECT_EQ(d.command, c.command) << CommandName(c.command);
  }
}

TEST(KeySequence, PrefixIsIncompleteAndBrokenSequencesMatchNothing) {
  PendingKeys pending;
  EXPECT_EQ(Feed(pending, {kCtrlQ}).result, DecodeResult::Incomplete);
  EXPECT_EQ(PendingKeysText(pending), "^Q");
  EXPECT_EQ(Feed(pending, {'z'}).result, DecodeResult::NoMatch);  // Ctrl-Q Ctrl-Z: no entry

  // Ctrl-K then Left: 11, 0 matches nothing (the scan code follows alone).
  PendingKeys arrow;
  EXPECT_EQ(Feed(arrow, {kCtrlK}).result, DecodeResult::Incomplete);
  const Decoded d = Feed(arrow, {0});
  EXPECT_EQ(d.result, DecodeResult::NoMatch);
  EXPECT_EQ(d.command, EditorCommand::CharLeft);  // code 0 on every result but found

  // A lone 0 is the start of every extended key.
  EXPECT_EQ(Feed({0}).result, DecodeResult::Incomplete);
  // A key no entry starts with.
  EXPECT_EQ(Feed({28}).result, DecodeResult::NoMatch);
}

TEST(KeySequence, PendingKeysShowAsCaretsPlusesAndCharacters) {
  PendingKeys pending;
  for (std::uint8_t k : {kCtrlK, std::uint8_t{0}, key::kLeft, std::uint8_t{'7'}, std::uint8_t{31}}) {
    AddPendingKey(pending, k);
  }
  // The fifth key is counted but not kept.
  EXPECT_EQ(PendingKeysText(pending), "^K+7");
  PendingKeys one;
  AddPendingKey(one, 1);
  EXPECT_EQ(PendingKeysText(one), "^A");
}

// A table area of the given bytes, zero behind them.
std::array<std::uint8_t, 64> Area(std::initializer_list<std::uint8_t> bytes) {
  std::array<std::uint8_t, 64> area{};
  std::copy(bytes.begin(), bytes.end(), area.begin());
  return area;
}

TEST(KeySequence, DecoderStopsAtTheFirstZeroCount) {
  // An entry behind the terminator is never looked at.
  const auto area = Area({1, 5, 40, 0, 1, 6, 41});
  PendingKeys a;
  EXPECT_EQ(Feed(a, {5}, area).command, EditorCommand::NextWindow);
  PendingKeys b;
  EXPECT_EQ(Feed(b, {6}, area).result, DecodeResult::NoMatch);
  // An empty table matches nothing.
  PendingKeys c;
  EXPECT_EQ(Feed(c, {6}, Area({})).result, DecodeResult::NoMatch);
}

TEST(KeySequence, DecoderNeverReadsPastTheAreaEnd) {
  // No terminator, and the last entry runs off the end of the area.
  const std::array<std::uint8_t, 6> area = {1, 5, 40, 3, 6, 6};
  PendingKeys a;
  EXPECT_EQ(Feed(a, {6}, area).result, DecodeResult::NoMatch);
  PendingKeys b;
  EXPECT_EQ(Feed(b, {5}, area).command, EditorCommand::NextWindow);
}

TEST(KeySequence, FirstAgreeingEntryDecides) {
  // 7 then 8 comes first, so the one-key entry 7 is never found: 7 alone is
  // incomplete. Later entries with the same keys are never reached.
  const auto area = Area({2, 7, 8, 30, 1, 7, 31, 2, 7, 8, 32});
  PendingKeys a;
  EXPECT_EQ(Feed(a, {7}, area).result, DecodeResult::Incomplete);
  EXPECT_EQ(Feed(a, {8}, area).command, EditorCommand::Find);
  // Pending keys longer than an entry that agrees in its positions: incomplete.
  const auto shortFirst = Area({1, 7, 31, 0});
  PendingKeys b;
  AddPendingKey(b, 7);
  AddPendingKey(b, 9);
  EXPECT_EQ(DecodeKeySequence(shortFirst, b).result, DecodeResult::Incomplete);
}

TEST(KeySequence, FourKeysAtMostAndAFifthNeverMatches) {
  // Entries of four key bytes, and one of five that no sequence can reach.
  const auto area = Area({4, 1, 2, 3, 4, 50, 5, 9, 9, 9, 9, 9, 51, 0});
  PendingKeys four;
  EXPECT_EQ(Feed(four, {1, 2, 3, 4}, area).command, EditorCommand::ToggleMarkers);
  PendingKeys five;
  EXPECT_EQ(Feed(five, {9, 9, 9, 9}, area).result, DecodeResult::Incomplete);
  EXPECT_EQ(Feed(five, {9}, area).result, DecodeResult::NoMatch);
  // Nothing pending matches nothing.
  EXPECT_EQ(DecodeKeySequence(area, PendingKeys{}).result, DecodeResult::NoMatch);
}

}  // namespace
}  // namespace editor
