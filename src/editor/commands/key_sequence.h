// The pending key sequence and its decoding against the key table: keys
// that are not typed into the text gather here until they name a command,
// can still grow into one, or name nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "editor/commands/editor_command.h"
#include "editor/commands/key_command_table.h"

namespace editor {

struct PendingKeys {
  std::array<std::uint8_t, kMaxSequenceKeys> keys{};
  // Keys added since the last reset; above kMaxSequenceKeys only the first
  // ones are kept, and such a sequence never matches.
  std::uint8_t count = 0;

  void Reset() { count = 0; }
};

// Appends a key. After the first key, a key that does not follow the 0 of an
// extended key is folded: a and A alike become Ctrl-A, other bytes stay.
void AddPendingKey(PendingKeys& pending, std::uint8_t key);

enum class DecodeResult : std::uint8_t { Found = 0, NoMatch = 1, Incomplete = 2 };

struct Decoded {
  DecodeResult result = DecodeResult::NoMatch;
  EditorCommand command = EditorCommand::CharLeft;  // code 0 unless found
};

// Walks the table's entries in order; the first entry that agrees with the
// pending keys in every position both have decides. Reads nothing past the
// first zero count (nor past the table's end); a count of 0 or above
// kMaxSequenceKeys never matches.
Decoded DecodeKeySequence(std::span<const std::uint8_t> table, const PendingKeys& pending);

// The pending keys as the message line shows them: "+" for an extended key
// (its scan code skipped), "^K" for a control code, the character otherwise.
std::string PendingKeysText(const PendingKeys& pending);

}  // namespace editor
