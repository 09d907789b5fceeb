// The state of the editor's commands for the whole program run: the pending
// key sequence and the key table, the search texts that Find next repeats,
// the flags the dispatcher's bookkeeping reads after each command, and
// whether the edit ends.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "editor/commands/key_command_table.h"
#include "editor/commands/key_sequence.h"

namespace editor {

// longCommandKind: which repeatable search ran last.
inline constexpr std::uint8_t kLastFind = 0;
inline constexpr std::uint8_t kLastReplace = 1;
inline constexpr std::uint8_t kNoLongCommand = 3;

struct CommandState {
  // The last window was closed (or none could be opened): the main loop
  // ends.
  bool quitEditor = false;
  // The program ends with the editor: the last window's text is left to go
  // with the store rather than given back.
  bool endsWithProgram = false;

  PendingKeys pending;
  std::span<const std::uint8_t> keyTable = KeyCommandTableArea();

  // Find and replace: kept from one command (and one edit) to the next.
  std::string searchText;
  std::string replaceText;
  std::string searchOptions;
  // Cleared while Find next runs a Find or Replace, which then asks nothing.
  bool promptMode = true;
  std::uint8_t longCommandKind = kNoLongCommand;

  // Take the Restore-line snapshot after this command even if the cursor
  // stayed on its line (set by the block and marker commands).
  bool lineSnapshotDue = false;
  // Set by Line up / Line down: +1 or -1 when the window scrolled, else 0.
  std::int16_t scrollStep = 0;
};

}  // namespace editor
