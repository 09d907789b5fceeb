/*
 * Turns a switch in progress into a fixed-size record and back, and keeps that record in one file
 * of the program folder. Encoding and decoding share the same offsets, and the checksum tells a
 * whole record from a torn or altered one. A record that fails any test is reported as damaged,
 * and KeepJournalAside can then move it out of the way under a numbered name.
 */
#include "switcher/switch_journal.h"

#include <cstring>

#include "pc/files/dos_files.h"
#include "switcher/file_stamp.h"

namespace switcher {

namespace {

constexpr char kMagic[4] = {'B', 'F', 'S', 'J'};
// 14 - 4 = 10, which is also the offset where the CRC itself is stored.
constexpr std::size_t kChecked = kJournalRecordSize - 4;  // the bytes the CRC covers

std::string JournalName(const std::string& programDir) { return programDir + std::string(kJournalFileName); }

}  // namespace

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The item must be 1 to 9 and the extension one to three characters long, or the record will not
// decode to the same journal.
JournalRecord EncodeJournal(const SwitchJournal& journal) {
  // Zeroed first, so that unused extension bytes have a fixed value under the CRC: "GO" is stored
  // with length 2 and a zero in byte 9.
  JournalRecord record{};
  std::memcpy(record.data(), kMagic, sizeof kMagic);
  record[4] = kJournalVersion;
  record[5] = static_cast<std::uint8_t>(journal.item);
  // At most three bytes from offset 7 on, which ends just before the CRC at 10.
  std::size_t length = std::min<std::size_t>(journal.extension.size(), 3);
  record[6] = static_cast<std::uint8_t>(length);
  std::memcpy(record.data() + 7, journal.extension.data(), length);
  std::uint32_t crc = Crc32(record.data(), kChecked);
  for (int i = 0; i < 4; ++i) record[kChecked + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  return record;
}

std::optional<SwitchJournal> DecodeJournal(std::string_view bytes) {
  // Tested before anything else, since the fixed offsets below rely on all 14 bytes being there.
  if (bytes.size() != kJournalRecordSize) return std::nullopt;
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint32_t>(at[kChecked + i]) << (8 * i);
  if (std::memcmp(at, kMagic, sizeof kMagic) != 0 || stored != Crc32(at, kChecked)) return std::nullopt;
  if (at[4] != kJournalVersion) return std::nullopt;
  SwitchJournal journal;
  journal.item = at[5];
  std::size_t length = at[6];
  // A matching CRC does not prove the values are in range; the length must be known to be 1 to 3
  // before it is used to cut out the extension.
  if (journal.item < 1 || journal.item > 9 || length < 1 || length > 3) return std::nullopt;
  journal.extension.assign(bytes.substr(7, length));
  return journal;
}

JournalRead ReadJournal(pc::Dos& dos, const std::string& programDir, SwitchJournal& journal) {
  // One byte more than a record, so that a longer file shows as damaged.
  pc::FileRead file = pc::ReadWholeFile(dos, JournalName(programDir), kJournalRecordSize + 1);
  if (pc::IsNoSuchFile(file.opened)) return JournalRead::kNone;
  // A journal is finished and then erased: a read-only one, which cannot
  // be erased, would finish the same switch at every start.
  if (file.opened == pc::kDosOk && pc::ProbeFile(dos, JournalName(programDir)) == pc::FileAccess::kReadOnly)
    return JournalRead::kDamaged;
  if (file.opened != pc::kDosOk || file.read != pc::kDosOk) return JournalRead::kDamaged;
  std::optional<SwitchJournal> read = DecodeJournal(file.bytes);
  if (!read) return JournalRead::kDamaged;
  // The caller's journal is assigned only here, so the other results leave it as it was.
  journal = *read;
  return JournalRead::kRead;
}

pc::FileResult WriteJournal(pc::Dos& dos, const std::string& programDir, const SwitchJournal& journal) {
  JournalRecord record = EncodeJournal(journal);
  pc::FileResult outcome = pc::ReplaceFile(dos, JournalName(programDir), [&](pc::DosHandle handle) {
    return pc::WriteAll(dos, handle, record.data(), record.size());
  });
  return outcome;  // forced to the disk, with its name, before any live file is touched
}

int EraseJournal(pc::Dos& dos, const std::string& programDir) {
  const int result = dos.Erase(JournalName(programDir)).code;
  // The erased name is a change to the folder: if it were lost in a power cut, the journal would
  // be back and the finished switch would be run again.
  dos.CommitFolder(JournalName(programDir));
  return pc::IsNoSuchFile(result) ? pc::kDosOk : result;
}

std::optional<std::string> KeepJournalAside(pc::Dos& dos, const std::string& programDir) {
  for (int n = 1; n <= kJournalAsideNames; ++n) {
    // Dropping the last letter of BOOTFLIP.JNL and adding the number gives BOOTFLIP.JN1 for n = 1.
    std::string aside = std::string(kJournalFileName.substr(0, kJournalFileName.size() - 1)) + std::to_string(n);
    if (!pc::NameIsFree(dos, programDir + aside)) continue;
    // A failed rename ends the search; only a taken name leads on to the next number.
    if (dos.Rename(JournalName(programDir), programDir + aside) != pc::kDosOk) return std::nullopt;
    dos.CommitFolder(JournalName(programDir));
    return aside;
  }
  return std::nullopt;
}

}  // namespace switcher
