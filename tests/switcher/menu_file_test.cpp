/*
 * Checks the menu file from its bytes up to the program that reads and replaces it. The first
 * tests encode, decode and search a list directly. The later ones run the switcher on a virtual
 * PC: files, faults and keys are laid out first, then RunUntilEnd runs the code and tells whether
 * it returned, exited, rebooted or ran out of keys. Missing and damaged files are followed through
 * the question and the form that makes a new list, and failed saves through to the exit status.
 * Nearly every case also checks what is left on the drive, since a list that cannot be read or
 * replaced must not be lost.
 */
#include "switcher/menu_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drive_state.h"
#include "switcher/menu_file_io.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::MenuBytes;
using testing::RunEnd;
using testing::ThreeConfigs;

// Pins the format byte by byte, so a change to the encoder and decoder together, which a round
// trip would let pass, still fails here.
TEST(MenuRecord, WrittenFileHoldsExactlyTheRecordLayout) {
  pc::VirtualPc vpc;
  ConfigMenu list;
  list.count = 2;
  list.current = 1;
  list.Entry(1) = {"Plain", "STD"};
  list.Entry(2) = {std::string(60, 'x'), "GA"};
  // The last argument is the current number to store. It differs from list.current (1) to show
  // which of the two reaches the file.
  ASSERT_TRUE(WriteMenuFile(vpc.pc().dos, "\\", list, 258).Done());

  // The size is 4 bytes of count and current, 9 descriptions of 61 bytes and 9 extensions of 4: 4
  // + 549 + 36 = 589. Filling with zeros also demands that unused entries and the rest of short
  // strings are written as zeros.
  std::string expected(589, '\0');
  expected[0] = 2;
  expected[1] = 0;
  // 258 is 0x0102, so the low byte 2 comes first and the high byte 1 after it; a value above 255
  // is needed to show the order.
  expected[2] = 2;  // 258, little-endian, as given rather than the list's own
  expected[3] = 1;
  // A string is a length byte followed by its characters, in a slot of fixed size.
  expected.replace(4, 6, "\x05Plain");
  // The second description starts at 4 + 61 = 65. Its 60 characters (0x3C) fill the slot
  // completely, the longest text that fits.
  expected.replace(4 + 61, 61, "\x3C" + std::string(60, 'x'));
  // Extensions start after all nine descriptions, at 4 + 9 * 61 = 553, and lie 4 bytes apart.
  expected.replace(553, 4, "\x03STD");
  expected.replace(557, 3, "\x02GA");
  EXPECT_EQ(vpc.ReadFile("BootFlip.MNU"), expected);
  // The write must leave no temporary file next to the finished one.
  EXPECT_EQ(testing::ScratchFiles(testing::Snapshot(vpc)), std::vector<std::string>{});
}

TEST(MenuRecord, RoundTripsAndCutsOverLongStrings) {
  ConfigMenu list = ThreeConfigs();
  EXPECT_EQ(DecodeMenuRecord(MenuBytes(list)), list);

  // Both strings are one step too long for their slots; the encoder has to shorten them, since a
  // length byte of 70 or 4 would make the decoder refuse the whole record.
  list.Entry(1).description = std::string(70, 'd');
  list.Entry(1).extension = "ABCD";
  std::optional<ConfigMenu> read = DecodeMenuRecord(MenuBytes(list));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Entry(1).description, std::string(60, 'd'));
  EXPECT_EQ(read->Entry(1).extension, "ABC");
}

struct DamageCase {
  const char* what;
  std::size_t offset;  // byte to change, or npos to resize
  int value;           // new byte, or the new size
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DamageCase; it makes a failing case show its name rather than its raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

class DamagedRecord : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, IsRefused) {
  const DamageCase& c = GetParam();
  // Each case starts from a valid record of three entries and breaks one thing, so a refusal can
  // have no other cause. Growing the record adds a zero byte, which leaves only the length wrong.
  std::string bytes = MenuBytes(ThreeConfigs());
  if (c.offset == std::string::npos)
    bytes.resize(static_cast<std::size_t>(c.value), '\0');
  else
    bytes[c.offset] = static_cast<char>(c.value);
  EXPECT_FALSE(DecodeMenuRecord(bytes)) << c.what;
}

// Offsets 0 and 2 are the low bytes of count and current. 0xFF at offset 1 makes the count 0xFF03,
// which is -253 as a signed 16-bit number. The string cases hit entries 1 to 3, which are in use;
// the same damage in an unused entry is accepted, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedRecord,
    ::testing::Values(DamageCase{"empty", std::string::npos, 0}, DamageCase{"short", std::string::npos, 588},
                      DamageCase{"long", std::string::npos, 590}, DamageCase{"count 0", 0, 0},
                      DamageCase{"count 10", 0, 10}, DamageCase{"count negative", 1, 0xFF},
                      DamageCase{"current 0", 2, 0}, DamageCase{"current above count", 2, 4},
                      DamageCase{"empty description", 4 + 61 * 2, 0},
                      DamageCase{"description length 61", 4 + 61, 61},
                      DamageCase{"empty extension", 553 + 4, 0}, DamageCase{"extension length 4", 553, 4}));

TEST(MenuRecord, UnusedEntriesAreReadAsEmptyAndBakStillLoads) {
  ConfigMenu list = ThreeConfigs();
  list.Entry(3).extension = "BAK";
  std::string bytes = MenuBytes(list);
  // Entries count from 1, so 553 + 4 * 5 is the extension of entry 6, beyond the count of 3. The
  // decoder must not look at its length.
  bytes[553 + 4 * 5] = 77;  // a wild length byte in an unused entry
  std::optional<ConfigMenu> read = DecodeMenuRecord(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Entry(3).extension, "BAK");
  EXPECT_EQ(read->Entry(6), ConfigEntry{});
}

// Entries 2 and 5 share an extension, so the expected 5 shows that the last match wins. A part of
// an extension ("DO") and an empty text find nothing, and 0 stands for no match.
TEST(FindConfigByExt, HighestMatchWithoutRegardToCase) {
  ConfigMenu list;
  list.count = 5;
  for (int n = 1; n <= 5; ++n) list.Entry(n) = {"Entry", "E" + std::to_string(n)};
  list.Entry(2).extension = "DOS";
  list.Entry(5).extension = "DOS";
  list.Entry(3).extension = "net";
  list.Entry(7).extension = "OLD";  // beyond count
  struct Case {
    const char* text;
    int found;
  } cases[] = {{"DOS", 5}, {"dos", 5}, {"net", 3}, {"NET", 3}, {"Net", 3}, {"e1", 1},
               {"OLD", 0}, {"", 0}, {"DO", 0}};
  for (const Case& c : cases) EXPECT_EQ(FindConfigByExt(list, c.text), c.found) << c.text;
}

// --- the menu file at start-up ----------------------------------------------

class MenuFileStart : public ::testing::Test {
 protected:
  pc::VirtualPc vpc;
  // Declared after vpc because it is built from vpc.pc(); members are initialised in the order of
  // declaration.
  Switcher sw{vpc.pc()};

  // Starts the switcher until it waits for a key the script does not hold.
  RunEnd Start(const std::vector<std::string>& parameters = {}) {
    // The kind is kNone when StartUp returns by itself, that is, with a list loaded or newly
    // saved.
    return testing::RunUntilEnd([&] { StartUp(sw, parameters); });
  }
};

TEST_F(MenuFileStart, MissingFileAsksToCreateOne) {
  EXPECT_EQ(Start().kind, RunEnd::Kind::kKeysOut);
  // RowText takes the row and the first and last column: 11 to 40 are 30 characters, which cuts
  // the name after "BootFl".
  EXPECT_EQ(vpc.RowText(14, 11, 40), "Cannot Locate \\BOOTFLIP\\BootFl");
  EXPECT_EQ(vpc.RowText(7, 52, 68), "Create New (y/n)?");
}

TEST_F(MenuFileStart, MissingFileAndNoEndsTheProgram) {
  vpc.keyboard.Press("n");
  RunEnd end = Start();
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(vpc.machine.Console(), "Thank you for using BootFlip 1.2\n\n");
  EXPECT_FALSE(vpc.FileExists("BOOTFLIP/BootFlip.MNU"));
}

TEST_F(MenuFileStart, MissingFileYesThenEscLeavesNoFileBehind) {
  // With the folder already there, Y leads straight to the form and the test is about the list
  // alone.
  std::filesystem::create_directories(vpc.Root() / "BOOTFLIP");
  vpc.keyboard.Press("Y Esc");
  RunEnd end = Start();
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_FALSE(vpc.FileExists("BOOTFLIP/BootFlip.MNU"));
  EXPECT_EQ(testing::ScratchFiles(testing::Snapshot(vpc)), std::vector<std::string>{});
}

TEST_F(MenuFileStart, NewListSavedFromTheFormIsShownAsSaved) {
  std::filesystem::create_directories(vpc.Root() / "BOOTFLIP");
  vpc.keyboard.Press("Y");
  vpc.keyboard.Type("plain dos");
  vpc.keyboard.Press("Tab");
  vpc.keyboard.Type("std");
  vpc.keyboard.Press("Tab");
  vpc.keyboard.Type("games");
  vpc.keyboard.Press("Tab");
  vpc.keyboard.Type("gam");
  // Nine entries with a description and an extension each make fields 1 to 18, and the current
  // number is field 19. Alt-D clears it so that the 2 typed next is its whole content.
  vpc.keyboard.Press("Shift-Tab Shift-Tab Shift-Tab Up Down Alt-D");  // field 19, emptied
  vpc.keyboard.Type("2");
  vpc.keyboard.Press("F10");
  EXPECT_EQ(Start().kind, RunEnd::Kind::kNone);

  std::optional<ConfigMenu> saved = testing::MenuOnDrive(vpc);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->count, 2);
  EXPECT_EQ(saved->current, 2);
  // The form has changed what was typed: the description gets a capital first letter and the
  // extension is put in capitals.
  EXPECT_EQ(saved->Entry(1), (ConfigEntry{"Plain dos", "STD"}));
  EXPECT_EQ(saved->Entry(2), (ConfigEntry{"Games", "GAM"}));
  // The list in memory must equal the one on the drive, or the menu would show something other
  // than what the next start loads.
  EXPECT_EQ(sw.state.list, *saved);
  EXPECT_EQ(vpc.RowText(6, 3, 20), "Current:  Games   ");
  EXPECT_EQ(vpc.RowText(11, 8, 20), "2.  Games    ");
}

// A file that is only read opens for reading: a read-only list loads (its
// rewrite is refused with a line that says why, see MenuSaveFails).
TEST_F(MenuFileStart, ReadOnlyFileLoads) {
  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", MenuBytes(ThreeConfigs()));
  // The remove option takes away just the owner's write permission and leaves the other bits as
  // they were.
  std::filesystem::permissions(vpc.Root() / "BOOTFLIP/BootFlip.MNU", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(Start().kind, RunEnd::Kind::kNone);
  EXPECT_EQ(sw.state.list, ThreeConfigs());
  EXPECT_EQ(vpc.RowText(10, 8, 35), "1.  Standard DOS with EMM386");
}

// No program directory: Y makes it (each folder on the way) and goes on to
// the form; a folder that cannot be made ends the run with its status.
TEST_F(MenuFileStart, MissingFolderIsMadeOnYes) {
  vpc.keyboard.Press("Y Esc");
  EXPECT_EQ(Start({"\\BOOT\\LISTS"}).kind, RunEnd::Kind::kExit);
  EXPECT_TRUE(std::filesystem::is_directory(vpc.Root() / "BOOT" / "LISTS"));
  EXPECT_FALSE(vpc.FileExists("BOOT/LISTS/BootFlip.MNU"));  // Esc in the form leaves no list

  // A new machine without any keys, so that the question stays on the screen; in the run above it
  // was answered at once.
  pc::VirtualPc shown;
  Switcher asked(shown.pc());
  EXPECT_EQ(testing::RunUntilEnd([&] { StartUp(asked, {}); }).kind, RunEnd::Kind::kKeysOut);
  EXPECT_EQ(shown.RowText(14, 11, 40), "Cannot Locate \\BOOTFLIP\\BootFl");
  EXPECT_EQ(shown.RowText(15, 11, 54), "Create New makes the folder \\BOOTFLIP\\ first");

  pc::VirtualPc refused;
  // An empty fault makes the call fail with access denied, which is the status the program must
  // then end with.
  refused.faults().FailNth(pc::DosCall::kMakeDirectory, 1, {});
  refused.keyboard.Press("Y");
  refused.keyboard.PressAt(refused.clock.Milliseconds() + 60000, "x");
  Switcher failing(refused.pc());
  RunEnd end = testing::RunUntilEnd([&] { StartUp(failing, {}); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  EXPECT_EQ(end.exitCode, pc::kDosAccessDenied);
  EXPECT_EQ(refused.machine.Console(),
            "Thank you for using BootFlip 1.2\n\nbootflip: cannot make the folder \\BOOTFLIP\\\n");
  EXPECT_FALSE(refused.FileExists("BOOTFLIP"));
}

TEST_F(MenuFileStart, LongProgramDirIsShownShortened) {
  EXPECT_EQ(Start({"\\SYSTEM\\STARTUP\\CONFIGS"}).kind, RunEnd::Kind::kKeysOut);
  // "\SYSTEM\STARTUP\CONFIGS\" is 24 characters: an arrow and its last 14.
  EXPECT_EQ(vpc.RowText(14, 11, 51), "Cannot Locate \x1A" "ARTUP\\CONFIGS\\BootFlip.MNU");
}

struct DamagedStart {
  const char* what;
  std::string bytes;
};

void PrintTo(const DamagedStart& c, std::ostream* out) { *out << c.what; }

// WithParamInterface adds the parameter to a fixture that already derives from Test, so Start and
// the members of MenuFileStart can be used in a TEST_P.
class DamagedMenuFile : public MenuFileStart, public ::testing::WithParamInterface<DamagedStart> {};

// Uses three machines with the same damaged bytes: vpc stops at the question, again answers N and
// yes answers Y.
TEST_P(DamagedMenuFile, NoLeavesItAndYesKeepsItUnderTheNextFreeName) {
  const std::string& bytes = GetParam().bytes;
  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", bytes);
  // With BootFlip.BAD taken, the file has to be kept as BootFlip.BA1, and the question must
  // already name it.
  vpc.WriteFile("BOOTFLIP/BootFlip.BAD", "an older damaged file");
  EXPECT_EQ(Start().kind, RunEnd::Kind::kKeysOut);
  EXPECT_EQ(vpc.RowText(14, 11, 40), "Damaged \\BOOTFLIP\\BootFlip.MNU");
  EXPECT_EQ(vpc.RowText(15, 11, 55), "Create New keeps it as \\BOOTFLIP\\BootFlip.BA1");

  {
    pc::VirtualPc again;
    again.WriteFile("BOOTFLIP/BootFlip.MNU", bytes);
    again.keyboard.Press("N");
    EXPECT_EQ(testing::RunProgram(again, {}).kind, RunEnd::Kind::kExit);
    EXPECT_EQ(again.ReadFile("BOOTFLIP/BootFlip.MNU"), bytes);
    // This machine started without a BootFlip.BAD, so its absence shows that N did not rename or
    // copy the damaged file.
    EXPECT_FALSE(again.FileExists("BOOTFLIP/BootFlip.BAD"));
  }

  pc::VirtualPc yes;
  yes.WriteFile("BOOTFLIP/BootFlip.MNU", bytes);
  yes.WriteFile("BOOTFLIP/BootFlip.BAD", "an older damaged file");
  yes.keyboard.Press("Y");
  yes.keyboard.Type("new");
  yes.keyboard.Press("Tab");
  yes.keyboard.Type("new");
  yes.keyboard.Press("F10");
  // The late Esc leaves the menu that comes up after F10 has saved the form; without it the run
  // would end for lack of keys.
  yes.keyboard.PressAt(yes.clock.Milliseconds() + 60000, "Esc");
  EXPECT_EQ(testing::RunProgram(yes, {}).kind, RunEnd::Kind::kExit);
  EXPECT_EQ(yes.ReadFile("BOOTFLIP/BootFlip.BAD"), "an older damaged file");
  EXPECT_EQ(yes.ReadFile("BOOTFLIP/BootFlip.BA1"), bytes);
  std::optional<ConfigMenu> created = testing::MenuOnDrive(yes);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Entry(1), (ConfigEntry{"New", "NEW"}));
}

// Every keeping name taken (one by a read-only file, which cannot be opened
// but is there all the same): nothing is renamed over, and no new list made.
TEST_F(MenuFileStart, DamagedFileWithEveryKeepingNameTakenIsLeftAlone) {
  const std::string damaged = MenuBytes(ThreeConfigs()).substr(0, 100);
  // Lays out the same drive twice: one machine stops at the question, the other goes on with Y.
  // The loop takes every name DamagedMenuFileName can give, BAD first and then BA1 to BA9.
  auto layOut = [&](pc::VirtualPc& drive) {
    drive.WriteFile("BOOTFLIP/BootFlip.MNU", damaged);
    for (int n = 0; n < kDamagedMenuNames; ++n)
      drive.WriteFile("BOOTFLIP/" + DamagedMenuFileName(n), "kept " + std::to_string(n));
    std::filesystem::permissions(drive.Root() / "BOOTFLIP/BootFlip.BA4", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  };
  layOut(vpc);
  EXPECT_EQ(Start().kind, RunEnd::Kind::kKeysOut);
  EXPECT_EQ(vpc.RowText(14, 11, 40), "Damaged \\BOOTFLIP\\BootFlip.MNU");
  EXPECT_EQ(vpc.RowText(15, 11, 64), "Cannot keep it: BootFlip.BAD to BootFlip.BA9 are taken");

  pc::VirtualPc yes;
  layOut(yes);
  yes.keyboard.Press("Y");
  // No key is queued for the closing box, so the run stops with kKeysOut and the box can still be
  // read from the screen.
  EXPECT_EQ(testing::RunProgram(yes, {}).kind, RunEnd::Kind::kKeysOut);
  EXPECT_EQ(yes.RowText(14, 11, 45), "Cannot Write The New \\BOOTFLIP\\Boot");
  EXPECT_EQ(yes.RowText(22, 52, 70), "Press A Key To Exit");
  EXPECT_EQ(yes.ReadFile("BOOTFLIP/BootFlip.MNU"), damaged);
  for (int n = 0; n < kDamagedMenuNames; ++n)
    EXPECT_EQ(yes.ReadFile("BOOTFLIP/" + DamagedMenuFileName(n)), "kept " + std::to_string(n));
}

// Changes one byte of a valid three-entry record, so the length stays right and only the field at
// that offset is wrong.
std::string WithByte(std::size_t at, char value) {
  std::string bytes = MenuBytes(ThreeConfigs());
  bytes[at] = value;
  return bytes;
}

// One case for each kind of check: 100 bytes instead of 589, a count above 9, a current number
// above the count of 3, a description length above 60, and an empty extension in entry 3 (553 + 2
// * 4).
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedMenuFile,
                         ::testing::Values(DamagedStart{"short", MenuBytes(ThreeConfigs()).substr(0, 100)},
                                           DamagedStart{"count", WithByte(0, 12)},
                                           DamagedStart{"current", WithByte(2, 7)},
                                           DamagedStart{"description", WithByte(4, 99)},
                                           DamagedStart{"extension", WithByte(553 + 8, 0)}));

// --- saving the list fails --------------------------------------------------

struct SaveFault {
  const char* what;
  pc::DosCall call;
  pc::DosFault fault;
  bool readOnly;  // the menu file has the read-only attribute (no fault then)
  int exitCode;
  const char* shows;  // row 14 from column 11 (the error box), or the console
};

void PrintTo(const SaveFault& c, std::ostream* out) { *out << c.what; }

class MenuSaveFails : public ::testing::TestWithParam<SaveFault> {};

TEST_P(MenuSaveFails, EndsTheProgramAndKeepsTheOldFile) {
  const SaveFault& c = GetParam();
  pc::VirtualPc vpc;
  // The sample at 30 s falls between the F10, pressed at once, and the "x" at 60 s, so it catches
  // a box that is waiting for that key.
  testing::BuildThreeConfigDrive(vpc);
  // The screen is looked at while a "Press A Key To Exit" box waits.
  testing::ScreenSampler sampler(vpc, {vpc.clock.Milliseconds() + 30000});
  pc::Pc sampled = sampler.Pc();
  Switcher sw(sampled);
  StartUp(sw, {});
  const std::string before = vpc.ReadFile("BOOTFLIP/BootFlip.MNU");
  vpc.keyboard.Press("Alt-D");
  vpc.keyboard.Type("changed");
  vpc.keyboard.Press("F10");
  vpc.keyboard.PressAt(vpc.clock.Milliseconds() + 60000, "x");  // for a "Press A Key To Exit" box
  // The obstacle is set up after StartUp, so it can only hit the save and not a call made while
  // the list was being loaded.
  if (c.readOnly)
    std::filesystem::permissions(vpc.Root() / "BOOTFLIP/BootFlip.MNU", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  else
    vpc.faults().FailNth(c.call, 1, c.fault);
  bool aborted = false;
  RunEnd end = testing::RunUntilEnd([&] { EditForm(sw, sw.state.list, aborted); });

  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  EXPECT_EQ(end.exitCode, c.exitCode);
  // The text tells the two outcomes apart: a box on the screen when the new file could not be
  // created, or a fatal error on the console when a later step failed.
  if (std::string_view(c.shows).starts_with("Cannot")) {
    // The box, a key, and the end with the failure's status and a line that stays.
    ASSERT_EQ(sampler.seen.size(), 1u);
    // The sample's rows and columns count from 0: rows[13] from position 10 is row 14 from column
    // 11 on the screen.
    EXPECT_EQ(sampler.seen[0].rows[13].substr(10, std::string(c.shows).size()), c.shows);
    EXPECT_EQ(sampler.seen[0].rows[21].substr(51, 19), "Press A Key To Exit");
    EXPECT_EQ(vpc.machine.Console(), std::string("Thank you for using BootFlip 1.2\n\nbootflip: cannot write "
                                                 "\\BOOTFLIP\\BootFlip.MNU") +
                                         (c.readOnly ? ": it is read-only\n" : "\n"));
  } else {
    EXPECT_NE(vpc.machine.Console().find(c.shows), std::string::npos) << vpc.machine.Console();
  }
  // Holds for every step up to the rename, because the new list is written under another name and
  // takes the old file's place only at the end.
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/BootFlip.MNU"), before);
  EXPECT_EQ(testing::ScratchFiles(testing::Snapshot(vpc)), std::vector<std::string>{});
}

// A fault with a code ends the program with that code: 3, 29 or 6. An empty fault gives 5, and a
// short write, which carries no code of its own, is reported as 101.
INSTANTIATE_TEST_SUITE_P(
    Calls, MenuSaveFails,
    ::testing::Values(
        SaveFault{"create", pc::DosCall::kCreate, {}, false, 5, "Cannot Write The New \\BOOTFLIP\\BootFlip.MNU"},
        SaveFault{"create, path not found", pc::DosCall::kCreate, {pc::DosFault::Kind::kCode, 3, 0, 0}, false, 3,
                  "Cannot Write The New \\BOOTFLIP\\BootFlip.MNU"},
        SaveFault{"read-only", pc::DosCall::kMakeDirectory, {}, true, 5,
                  "Cannot Write The Read-Only \\BOOTFLIP\\BootFlip.MNU"},
        SaveFault{"write", pc::DosCall::kWrite, {pc::DosFault::Kind::kCode, 29, 0, 0}, false, 29, "Fatal error 29"},
        SaveFault{"disk full", pc::DosCall::kWrite, {pc::DosFault::Kind::kShortWrite, 0, 0, 100}, false, 101,
                  "Fatal error 101"},
        SaveFault{"close", pc::DosCall::kClose, {pc::DosFault::Kind::kCode, 6, 0, 0}, false, 6, "Fatal error 6"},
        SaveFault{"rename", pc::DosCall::kRename, {}, false, 5, "Fatal error 5"}));

// A critical error in a call whose failure changes nothing of the replace
// (here the folder's commit after the rename): the new file may not be on
// the disk, so the save is a failed write all the same.
TEST(MenuSave, ACriticalErrorTheSaveMetIsAFailedWrite) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  Switcher sw(vpc.pc());
  StartUp(sw, {});
  vpc.keyboard.Press("Alt-D");
  vpc.keyboard.Type("changed");
  vpc.keyboard.Press("F10");
  // The fault is tied to the call and the file name, so other commits go through. The old content
  // is not compared afterwards, since the rename has already put the new list in its place.
  vpc.faults().FailOnName(pc::DosCall::kCommit, "\\BOOTFLIP\\BootFlip.MNU",
                          {pc::DosFault::Kind::kCritical, pc::kDosAccessDenied, pc::kCriticalGeneralFailure, 0});
  bool aborted = false;
  RunEnd end = testing::RunUntilEnd([&] { EditForm(sw, sw.state.list, aborted); });
  EXPECT_EQ(end.kind, RunEnd::Kind::kExit);
  // The fault carries access denied, yet the run must end with the write-failed status, the 101 in
  // the console line.
  EXPECT_EQ(end.exitCode, pc::kDosWriteFailed);
  EXPECT_NE(vpc.machine.Console().find("Fatal error 101: cannot write \\BOOTFLIP\\BootFlip.MNU"), std::string::npos)
      << vpc.machine.Console();
}

}  // namespace
}  // namespace switcher
