// The switch journal, programDir + "BOOTFLIP.JNL": written (and flushed to
// the disk) before the first live start-up file is replaced and erased once
// the menu file names the new configuration, so that a switch cut off in
// between (a kill, a power cut) is finished at the next start. One record
// of 14 bytes:
//   0   4  "BFSJ"
//   4   1  format version, 1
//   5   1  number of the configuration being installed, 1 to 9
//   6   1  length of its extension, 1 to 3
//   7   3  the extension, zeros after its length
//   10  4  CRC-32 of bytes 0 to 9, little-endian
// Anything else (another length, a bad checksum, another version, values
// out of range) is a damaged journal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/dos.h"
#include "pc/files/dos_files.h"

namespace switcher {

inline constexpr std::string_view kJournalFileName = "BOOTFLIP.JNL";
inline constexpr std::size_t kJournalRecordSize = 14;
inline constexpr std::uint8_t kJournalVersion = 1;
// A damaged journal is renamed to the first of BOOTFLIP.JN1 to BOOTFLIP.JN9
// that no file has; an earlier one is never replaced.
inline constexpr int kJournalAsideNames = 9;

// The switch a journal records.
struct SwitchJournal {
  int item = 0;           // the configuration being installed
  std::string extension;  // its extension, checked against the list when finishing
  friend bool operator==(const SwitchJournal&, const SwitchJournal&) = default;
};

using JournalRecord = std::array<std::uint8_t, kJournalRecordSize>;

JournalRecord EncodeJournal(const SwitchJournal& journal);
std::optional<SwitchJournal> DecodeJournal(std::string_view bytes);

// CRC-32 (the common reflected polynomial EDB88320h).
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count);

enum class JournalRead {
  kNone,     // no journal
  kRead,     // journal filled in
  kDamaged,  // there, but unreadable or not a sound record
};

JournalRead ReadJournal(pc::Dos& dos, const std::string& programDir, SwitchJournal& journal);

// Writes the journal through a temporary file, then flushes the disk.
pc::FileResult WriteJournal(pc::Dos& dos, const std::string& programDir, const SwitchJournal& journal);

// Erases the journal, then flushes the disk; the result code of the erase
// (a journal that is not there counts as erased).
int EraseJournal(pc::Dos& dos, const std::string& programDir);

// Renames a damaged journal aside; the name it is kept under, or nothing
// when every aside name is taken or the rename fails.
std::optional<std::string> KeepJournalAside(pc::Dos& dos, const std::string& programDir);

}  // namespace switcher
