/*
 * Checks the switch journal, a 14-byte record of a configuration number and a file extension,
 * first as bytes and then as a file on a virtual drive. The byte tests build records with
 * JournalBytes, alter single bytes and expect DecodeJournal to refuse the result. The file tests
 * run write, read, erase and set-aside against \BOOTFLIP\, some through a DOS layer that logs its
 * calls so that their order can be compared. Reading has three outcomes, and the tests keep a
 * missing journal apart from a damaged one.
 */
#include "switcher/switch_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cutting_dos.h"
#include "drive_state.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

// A record with its checksum made right again after a change.
std::string Resealed(std::string bytes) {
  // The checksum covers bytes 0 to 9 and sits in bytes 10 to 13, low byte first: 0xCBF43926 would
  // be stored as 26 39 F4 CB. The record must already be 14 bytes long, as the loop writes in
  // place.
  std::uint32_t crc = Crc32(reinterpret_cast<const std::uint8_t*>(bytes.data()), 10);
  for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<char>(crc >> (8 * i));
  return bytes;
}

TEST(JournalRecord, HoldsTheLayoutAndRoundTrips) {
  // The common CRC-32 check value.
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>("123456789"), 9), 0xCBF43926u);

  SwitchJournal journal{2, "GA"};
  std::string bytes = testing::JournalBytes(journal);
  ASSERT_EQ(bytes.size(), 14u);
  // Four mark bytes, version 1, configuration 2, extension length 2, then the extension padded
  // with zero to three bytes. The explicit length 10 keeps that final zero in the expected string.
  EXPECT_EQ(bytes.substr(0, 10), std::string("BFSJ\x01\x02\x02GA\0", 10));
  std::uint32_t crc = Crc32(reinterpret_cast<const std::uint8_t*>(bytes.data()), 10);
  EXPECT_EQ(bytes.substr(10), std::string({static_cast<char>(crc), static_cast<char>(crc >> 8),
                                           static_cast<char>(crc >> 16), static_cast<char>(crc >> 24)}));
  EXPECT_EQ(DecodeJournal(bytes), journal);
  EXPECT_EQ(DecodeJournal(testing::JournalBytes({9, "NET"})), (SwitchJournal{9, "NET"}));
}

struct Damage {
  const char* what;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage;
// without it a failing case is printed as raw object bytes.
void PrintTo(const Damage& c, std::ostream* out) { *out << c.what; }

class DamagedJournal : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedJournal, IsRefused) { EXPECT_FALSE(DecodeJournal(GetParam().bytes)) << GetParam().what; }

std::string Sound() { return testing::JournalBytes({2, "GAM"}); }
// With reseal the checksum matches again, so only the check of the changed field itself can refuse
// the record. Without it the checksum no longer fits the content.
std::string Changed(std::size_t at, char value, bool reseal) {
  std::string bytes = Sound();
  bytes[at] = value;
  return reseal ? Resealed(bytes) : bytes;
}

// The resealed cases mark the limits: configurations 0 and 10 lie just outside 1 to 9, and
// extension lengths 0 and 4 just outside 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJournal,
    ::testing::Values(Damage{"empty", ""}, Damage{"cut short", Sound().substr(0, 13)},
                      Damage{"one byte more", Sound() + "x"}, Damage{"a bit of the extension", Changed(8, 'B', false)},
                      Damage{"a bit of the checksum", Changed(13, 0, false)},
                      Damage{"another mark", Changed(0, 'X', true)}, Damage{"another version", Changed(4, 2, true)},
                      Damage{"configuration 0", Changed(5, 0, true)}, Damage{"configuration 10", Changed(5, 10, true)},
                      Damage{"empty extension", Changed(6, 0, true)}, Damage{"extension of 4", Changed(6, 4, true)}));

class JournalFile : public ::testing::Test {
 protected:
  pc::VirtualPc vpc;
  void SetUp() override { vpc.WriteFile("BOOTFLIP/BootFlip.MNU", testing::MenuBytes(testing::ThreeConfigs())); }
};

// Only the journal and its folder are forced to the disk, the journal's
// content before it takes its name.
TEST_F(JournalFile, WrittenThroughATemporaryFileThenFlushedAndErased) {
  testing::CuttingDos dos(vpc.faults(), vpc.machine);
  ASSERT_TRUE(WriteJournal(dos, "\\BOOTFLIP\\", {3, "NET"}).Done());
  // Guards the unsigned subtraction below, which would wrap round with fewer than four entries.
  ASSERT_GE(dos.log.size(), 4u);
  std::vector<std::string> last;
  for (std::size_t i = dos.log.size() - 4; i < dos.log.size(); ++i) last.push_back(dos.log[i].call + " " + dos.log[i].name);
  EXPECT_EQ(last, (std::vector<std::string>{"Commit \\BOOTFLIP\\BOOTFLIP.JNL.~BF1", "Close \\BOOTFLIP\\BOOTFLIP.JNL.~BF1",
                                            "Rename \\BOOTFLIP\\BOOTFLIP.JNL", "CommitFolder \\BOOTFLIP\\BOOTFLIP.JNL"}));
  for (const testing::LoggedCall& call : dos.log) EXPECT_NE(call.call, "DiskReset");
  EXPECT_EQ(testing::ScratchFiles(testing::Snapshot(vpc)), std::vector<std::string>{});

  SwitchJournal read;
  EXPECT_EQ(ReadJournal(dos, "\\BOOTFLIP\\", read), JournalRead::kRead);
  EXPECT_EQ(read, (SwitchJournal{3, "NET"}));

  EXPECT_EQ(EraseJournal(dos, "\\BOOTFLIP\\"), pc::kDosOk);
  // The folder is committed after the erase too, so the removal of the name is itself forced to
  // the disk.
  EXPECT_EQ(dos.log.back().call + " " + dos.log.back().name, "CommitFolder \\BOOTFLIP\\BOOTFLIP.JNL");
  EXPECT_EQ(ReadJournal(dos, "\\BOOTFLIP\\", read), JournalRead::kNone);
  EXPECT_EQ(EraseJournal(dos, "\\BOOTFLIP\\"), pc::kDosOk);  // nothing there counts as erased
}

TEST_F(JournalFile, ReadingTellsMissingFromDamagedAndUnreadable) {
  // Starts with recognisable values, so that a reading that fails halfway and still fills the
  // result shows up in the last check.
  SwitchJournal read{7, "OLD"};
  EXPECT_EQ(ReadJournal(vpc.pc().dos, "\\NOWHERE\\", read), JournalRead::kNone);
  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JNL", "BFSJ");
  EXPECT_EQ(ReadJournal(vpc.pc().dos, "\\BOOTFLIP\\", read), JournalRead::kDamaged);
  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JNL", Sound());
  vpc.faults().FailNth(pc::DosCall::kRead, 1, {});
  EXPECT_EQ(ReadJournal(vpc.pc().dos, "\\BOOTFLIP\\", read), JournalRead::kDamaged);
  // The record on the drive is still sound here; a journal that exists but can't be read must
  // count as damaged, not as missing.
  std::filesystem::permissions(vpc.Root() / "BOOTFLIP/BOOTFLIP.JNL", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(ReadJournal(vpc.pc().dos, "\\BOOTFLIP\\", read), JournalRead::kDamaged);
  EXPECT_EQ(read, (SwitchJournal{7, "OLD"}));  // untouched by every failed reading
}

TEST_F(JournalFile, KeptAsideUnderTheFirstFreeNameNeverReplacingOne) {
  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JNL", "damaged");
  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JN1", "first");
  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JN2", "second");
  std::filesystem::permissions(vpc.Root() / "BOOTFLIP/BOOTFLIP.JN2", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);  // there, though it cannot be opened
  // JN1 and JN2 are taken, so 3 is the first free number. JN2 counts as taken although it can't be
  // opened, so a failed open alone doesn't prove a name free.
  EXPECT_EQ(KeepJournalAside(vpc.pc().dos, "\\BOOTFLIP\\"), "BOOTFLIP.JN3");
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BOOTFLIP.JN3"), "damaged");
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BOOTFLIP.JN1"), "first");
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BOOTFLIP.JN2"), "second");
  EXPECT_FALSE(vpc.FileExists("BOOTFLIP/BOOTFLIP.JNL"));

  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JNL", "again");
  // JN1 to JN3 remain from the first half, so filling 4 to 9 uses up every number; the journal
  // then stays under its own name.
  for (int n = 4; n <= 9; ++n) vpc.WriteFile("BOOTFLIP/BOOTFLIP.JN" + std::to_string(n), "taken");
  EXPECT_EQ(KeepJournalAside(vpc.pc().dos, "\\BOOTFLIP\\"), std::nullopt);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BOOTFLIP.JNL"), "again");
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BOOTFLIP.JN9"), "taken");
}

}  // namespace
}  // namespace switcher
