/*
 * Collects keys into a short sequence, matches it against the flat key table and renders it as
 * text. AddPendingKey stores keys in the folded form the table uses, so DecodeKeySequence can
 * compare plain bytes. Both rely on the count, which can run past the keys kept.
 */
#include "editor/commands/key_sequence.h"

#include <algorithm>

#include "editor/store/long_string.h"

namespace editor {

void AddPendingKey(PendingKeys& pending, std::uint8_t key) {
  const int before = pending.count;
  // After Ctrl-K (0x0B) a b is stored as 0x02, but after a 0 the key is a scan code and must stay
  // as it is.
  if (before > 0 && before <= kMaxSequenceKeys && pending.keys[static_cast<std::size_t>(before - 1)] != 0) {
    key = KeyToControl(key);
  }
  if (before < kMaxSequenceKeys) pending.keys[static_cast<std::size_t>(before)] = key;
  // Stopping at 255 keeps an overlong sequence from wrapping to 0 and passing for an empty one.
  if (pending.count < UINT8_MAX) ++pending.count;
}

Decoded DecodeKeySequence(std::span<const std::uint8_t> table, const PendingKeys& pending) {
  const int count = pending.count;
  if (count < 1 || count > kMaxSequenceKeys) return {};
  std::size_t at = 0;
  while (at < table.size() && table[at] != 0) {
    const int keys = table[at];
    // An entry cut off by the end of the area counts as the end.
    if (at + static_cast<std::size_t>(keys) + 1 >= table.size()) break;
    // Only the shared length is compared, so a lone 0x0B agrees with the first Ctrl-K entry and
    // gives Incomplete.
    const int compared = std::min(count, keys);
    if (std::equal(pending.keys.begin(), pending.keys.begin() + compared, table.begin() + at + 1)) {
      if (count != keys) return {DecodeResult::Incomplete, EditorCommand::CharLeft};
      return {DecodeResult::Found, static_cast<EditorCommand>(table[at + 1 + keys])};
    }
    // Steps over the count byte, the keys and the command byte: 4 bytes for a two-key entry.
    at += static_cast<std::size_t>(keys) + 2;
  }
  return {};
}

std::string PendingKeysText(const PendingKeys& pending) {
  std::string text;
  const int kept = std::min<int>(pending.count, kMaxSequenceKeys);
  for (int i = 0; i < kept; ++i) {
    const std::uint8_t key = pending.keys[static_cast<std::size_t>(i)];
    if (key == 0) {
      text += '+';
      ++i;  // the scan code
    } else if (key < 32) {
      text += '^';
      text += static_cast<char>(key + 64);
    } else {
      text += static_cast<char>(key);
    }
  }
  return text;
}

}  // namespace editor
