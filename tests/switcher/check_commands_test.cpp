// --check and --diff on the virtual PC: their lines and statuses, the drive
// left as it was; --switch refusing a configuration with errors; the real
// sample files giving no finding beyond files their folders do not hold.
#include "switcher/check_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drive_state.h"
#include "switcher/config_diff.h"
#include "switcher/drive_lookup.h"
#include "switcher/pair_check.h"
#include "switcher/start_file_check.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

namespace fs = std::filesystem;

// What one --check or --diff run gave. The status starts at -1, so a run that never sets it cannot
// pass for a clean 0.
struct LookRun {
  int status = -1;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};

// Runs the command against the DOS of the given virtual PC and gathers its output: the first
// callback of ScriptOutput takes the finding or diff lines, the second the messages and the
// summary. Both callbacks hold run by reference, so it must outlive the call.
LookRun Look(pc::VirtualPc& vpc, LookCommand::Kind kind, std::vector<std::string> extensions) {
  LookRun run;
  ScriptOutput out{[&](std::string_view line) { run.lines.emplace_back(line); },
                   [&](std::string_view line) { run.errors.emplace_back(line); }};
  run.status = RunLookCommand(vpc.pc().dos, {kind, std::move(extensions), {}}, out);
  return run;
}

// An empty list stands for a --check with no extensions named: the command then finds the pairs
// itself.
LookRun Check(pc::VirtualPc& vpc, std::vector<std::string> extensions = {}) {
  return Look(vpc, LookCommand::Kind::kCheck, std::move(extensions));
}
LookRun Diff(pc::VirtualPc& vpc, std::vector<std::string> extensions) {
  return Look(vpc, LookCommand::Kind::kDiff, std::move(extensions));
}

TEST(DriveLookup, FindsFilesAndDirectoriesAsDosDoes) {
  pc::VirtualPc vpc;
  vpc.WriteFile("dos/himem.sys", "x");
  vpc.WriteFile("dos/locked.sys", "x");
  // Taking the owner's write permission away on the host is what makes the file read-only for the
  // virtual DOS.
  fs::permissions(vpc.Root() / "dos/locked.sys", fs::perms::owner_write, fs::perm_options::remove);
  DosDriveLookup drive(vpc.pc().dos);
  EXPECT_TRUE(drive.FileExists("\\DOS\\HIMEM.SYS"));
  EXPECT_TRUE(drive.FileExists("\\DOS\\LOCKED.SYS")) << "a read-only file is there";
  EXPECT_FALSE(drive.FileExists("\\DOS\\GONE.SYS"));
  EXPECT_FALSE(drive.FileExists("\\NODIR\\HIMEM.SYS"));
  // DOS finds a device name such as NUL in any directory, so merely opening the name would not
  // tell a device from a file.
  EXPECT_FALSE(drive.FileExists("\\DOS\\NUL")) << "a device is no file";
  EXPECT_TRUE(drive.DirectoryExists("\\"));
  // Lower case and a closing backslash must both be accepted, as PATH entries are written in
  // either way.
  EXPECT_TRUE(drive.DirectoryExists("\\dos\\"));
  EXPECT_FALSE(drive.DirectoryExists("\\DOS\\HIMEM.SYS")) << "a file is no directory";
  EXPECT_FALSE(drive.DirectoryExists("\\GONE"));
}

// The three-configuration drive with GAM's CONFIG naming a driver that is not there.
void BuildDriveWithFaultyGames(pc::VirtualPc& vpc) {
  testing::BuildThreeConfigDrive(vpc);
  vpc.WriteFile("DOS/HIMEM.SYS", "driver");
  vpc.WriteFile("BOOTFLIP/CONFIG.GAM", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDEVICE=C:\\DOS\\GONE.SYS\r\nFILES=30\r\n");
  vpc.WriteFile("BOOTFLIP/AUTOEXEC.GAM", "PATH C:\\DOS;C:\\NOWHERE\r\n");
}

TEST(CheckCommand, ReportsEveryConfigurationAndChangesNothing) {
  pc::VirtualPc vpc;
  BuildDriveWithFaultyGames(vpc);
  testing::DriveState before = testing::Snapshot(vpc);
  LookRun run = Check(vpc);
  EXPECT_EQ(run.status, kFindingsFound);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "\\BOOTFLIP\\CONFIG.GAM:2: error: C:\\DOS\\GONE.SYS is not on the drive",
                           "\\BOOTFLIP\\AUTOEXEC.GAM:1: warning: PATH entry C:\\NOWHERE is not a directory on the drive",
                       }));
  EXPECT_EQ(run.errors, (std::vector<std::string>{"checked 8 files: 1 error, 1 warning, 0 notes"}));
  EXPECT_EQ(testing::Snapshot(vpc), before);
  // An equal snapshot shows only how the drive ended up; no create, write, rename or erase call at
  // all also rules out a change that was undone. The counts run from the making of the virtual PC,
  // so this holds only while the drive is built without going through these DOS calls.
  EXPECT_EQ(vpc.faults().CallCount(pc::DosCall::kCreate) + vpc.faults().CallCount(pc::DosCall::kWrite) +
                vpc.faults().CallCount(pc::DosCall::kRename) + vpc.faults().CallCount(pc::DosCall::kErase),
            0);
}

TEST(CheckCommand, ChecksTheNamedConfigurationsOnly) {
  pc::VirtualPc vpc;
  BuildDriveWithFaultyGames(vpc);
  // The faults are in GAM alone, so naming the other two must give no line. One extension is in
  // lower case, which has to find the same files.
  LookRun clean = Check(vpc, {"net", "STD"});
  EXPECT_EQ(clean.status, 0);
  EXPECT_TRUE(clean.lines.empty());
  // A named pair that is not there is a finding for each of its two files, with line number 0
  // because no line was read. --diff treats the same case as a failure instead.
  LookRun missing = Check(vpc, {"XYZ"});
  EXPECT_EQ(missing.status, kFindingsFound);
  EXPECT_EQ(missing.lines, (std::vector<std::string>{
                               "\\BOOTFLIP\\CONFIG.XYZ:0: error: the file cannot be read (file not found)",
                               "\\BOOTFLIP\\AUTOEXEC.XYZ:0: error: the file cannot be read (file not found)",
                           }));
}

TEST(CheckCommand, WithoutAListChecksThePairsFound) {
  pc::VirtualPc vpc;
  BuildDriveWithFaultyGames(vpc);
  // With the menu file overwritten, the pairs still have to be found.
  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", "damaged");
  vpc.WriteFile("BOOTFLIP/CONFIG.BAK", "DEVICE=C:\\GONE.SYS\r\n");  // an editor's backup, no pair
  vpc.WriteFile("BOOTFLIP/AUTOEXEC.BAK", "");
  LookRun run = Check(vpc);
  EXPECT_EQ(run.status, kFindingsFound);
  ASSERT_EQ(run.lines.size(), 2u);
  // The same count as without the backup files: taking CONFIG.BAK and AUTOEXEC.BAK for a pair
  // would make it 10, and the missing GONE.SYS named there a second error.
  EXPECT_EQ(run.errors, (std::vector<std::string>{"checked 8 files: 1 error, 1 warning, 0 notes"}));
}

// A pair that differs from the live files in one line of each kind.
TEST(DiffCommand, ShowsAChangedAnAddedAndARemovedLine) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  vpc.WriteFile("CONFIG.SYS", "REM CONFIG.STD\r\nFILES=40\r\nBUFFERS=20\r\nREM end of CONFIG.STD\r\nDOS=HIGH\r\n");
  vpc.WriteFile("AUTOEXEC.BAT", "REM AUTOEXEC.STD\r\nFILES=30\r\nREM end of AUTOEXEC.STD\r\n");
  testing::DriveState before = testing::Snapshot(vpc);
  // With one extension the stored pair is the old side ("-") and the live files the new one ("+").
  // CONFIG has 4 stored lines against 5 live ones, hence -1,4 +1,5: the changed FILES line shows
  // as one removed and one added, DOS=HIGH as one more added. AUTOEXEC lost its BUFFERS line,
  // hence 4 against 3.
  LookRun run = Diff(vpc, {"std"});
  EXPECT_EQ(run.status, kFindingsFound);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "--- C:\\BOOTFLIP\\CONFIG.STD",
                           "+++ C:\\CONFIG.SYS",
                           "@@ -1,4 +1,5 @@",
                           " REM CONFIG.STD",
                           "-FILES=30",
                           "+FILES=40",
                           " BUFFERS=20",
                           " REM end of CONFIG.STD",
                           "+DOS=HIGH",
                           "--- C:\\BOOTFLIP\\AUTOEXEC.STD",
                           "+++ C:\\AUTOEXEC.BAT",
                           "@@ -1,4 +1,3 @@",
                           " REM AUTOEXEC.STD",
                           " FILES=30",
                           "-BUFFERS=20",
                           " REM end of AUTOEXEC.STD",
                       }));
  EXPECT_EQ(testing::Snapshot(vpc), before);
}

TEST(DiffCommand, TwoEqualPairsAndTwoPairsApart) {
  pc::VirtualPc vpc;
  testing::BuildThreeConfigDrive(vpc);
  // The drive is built with STD installed, so its stored and live files agree until one of them is
  // written.
  LookRun same = Diff(vpc, {"STD"});
  EXPECT_EQ(same.status, 0);
  EXPECT_TRUE(same.lines.empty());
  vpc.WriteFile("BOOTFLIP/CONFIG.NET", vpc.ReadFile("BOOTFLIP/CONFIG.GAM"));
  vpc.WriteFile("BOOTFLIP/AUTOEXEC.NET", vpc.ReadFile("BOOTFLIP/AUTOEXEC.GAM"));
  // Two extensions compare the stored pairs with each other, the first named being the old side.
  // After the copying the contents agree, and the different file names alone make no difference.
  EXPECT_EQ(Diff(vpc, {"GAM", "NET"}).status, 0);
  LookRun apart = Diff(vpc, {"STD", "GAM"});
  EXPECT_EQ(apart.status, kFindingsFound);
  ASSERT_GE(apart.lines.size(), 3u);
  EXPECT_EQ(apart.lines[0], "--- C:\\BOOTFLIP\\CONFIG.STD");
  EXPECT_EQ(apart.lines[1], "+++ C:\\BOOTFLIP\\CONFIG.GAM");
  LookRun missing = Diff(vpc, {"XYZ"});
  // A file that cannot be read ends the diff with the failure status, not the one for findings,
  // and only the first such file is named: nothing is said of AUTOEXEC.XYZ.
  EXPECT_EQ(missing.status, kScriptFailed);
  EXPECT_EQ(missing.errors, (std::vector<std::string>{"Cannot read \\BOOTFLIP\\CONFIG.XYZ (file not found)"}));
}

TEST(UnifiedDiff, LineEndsAloneAndEmptyFiles) {
  EXPECT_TRUE(UnifiedDiff("a", "X\r\n", "b", "X\r\n").empty());
  // Line by line the two texts are equal, so there is no hunk to show; the closing note keeps the
  // result from being empty, which would mean equal files.
  EXPECT_EQ(UnifiedDiff("a", "X\r\nY\r\n", "b", "X\nY\n"),
            (std::vector<std::string>{"--- a", "+++ b", "\\ The files differ only in their line ends or end-of-file mark"}));
  EXPECT_EQ(UnifiedDiff("a", "X\r\n", "b", "X\r\n\x1A"),
            (std::vector<std::string>{"--- a", "+++ b", "@@ -1,1 +1,2 @@", " X", "+\x1A"}))
      << "a Ctrl-Z after the last line end is a line of its own";
  EXPECT_EQ(UnifiedDiff("a", "", "b", "NEW\r\n"), (std::vector<std::string>{"--- a", "+++ b", "@@ -0,0 +1,1 @@", "+NEW"}));
  EXPECT_EQ(UnifiedDiff("a", "OLD\r\n", "b", ""), (std::vector<std::string>{"--- a", "+++ b", "@@ -1,1 +0,0 @@", "-OLD"}));
}

// What one --switch run gave. The status is set only when the command returns, so a run that ends
// in a reboot is judged by end.
struct ScriptRun {
  testing::RunEnd end;
  int status = -1;
  std::vector<std::string> errors;
};

// Ordinary output lines are dropped; only the messages are kept. The callbacks and the command are
// locals used by reference inside RunUntilEnd, which is finished with them before they go.
ScriptRun SwitchTo(pc::VirtualPc& vpc, std::string extension, bool force) {
  ScriptRun run;
  ScriptOutput out{[](std::string_view) {}, [&](std::string_view line) { run.errors.emplace_back(line); }};
  ScriptCommand command{ScriptCommand::Kind::kSwitch, std::move(extension), {}};
  command.force = force;
  run.end = testing::RunUntilEnd([&] { run.status = RunScriptCommand(vpc.pc().dos, vpc.machine, command, out); });
  return run;
}

TEST(SwitchCommand, RefusesAConfigurationWithErrorsUnlessForced) {
  pc::VirtualPc vpc;
  BuildDriveWithFaultyGames(vpc);
  testing::DriveState before = testing::Snapshot(vpc);
  ScriptRun refused = SwitchTo(vpc, "GAM", false);
  EXPECT_EQ(refused.end.kind, testing::RunEnd::Kind::kNone);
  EXPECT_EQ(refused.status, kScriptFailed);
  // Only the finding that causes the refusal is listed: the PATH warning for AUTOEXEC.GAM, which
  // --check reports on this same drive, is left out.
  EXPECT_EQ(refused.errors,
            (std::vector<std::string>{
                "\\BOOTFLIP\\CONFIG.GAM:2: error: C:\\DOS\\GONE.SYS is not on the drive",
                "Configuration 2 (GAM) has errors: not installed (--force installs it all the same)"}));
  EXPECT_EQ(testing::Snapshot(vpc), before);

  EXPECT_EQ(SwitchTo(vpc, "NET", false).end.kind, testing::RunEnd::Kind::kReboot) << "warnings alone do not refuse";
  // A second drive, because the first now has NET installed and no longer shows what a forced
  // switch does from the starting state.
  pc::VirtualPc forced;
  BuildDriveWithFaultyGames(forced);
  EXPECT_EQ(SwitchTo(forced, "GAM", true).end.kind, testing::RunEnd::Kind::kReboot);
  EXPECT_EQ(forced.ReadFile("CONFIG.SYS"), forced.ReadFile("BOOTFLIP/CONFIG.GAM"));
}

// Start-up files of other machines, each checked on a drive that holds it
// alone: the only errors are the files that drive does not hold, and the
// warnings are the PATH entries it lacks and the blanks around "=" the
// files really have. The number of files checked.
int ExpectNoFalseAlarms(const fs::path& folder) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // The notes beside the samples are no start-up file; they must be neither checked nor counted.
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    ++files;
    // A new drive and a new environment for each file, so that nothing one file leaves behind can
    // add or hide a finding in the next.
    pc::VirtualPc vpc;
    DosDriveLookup drive(vpc.pc().dos);
    Environment environment;
    // The checker sees the bare name in the root, from which KindOfName also tells the kind of
    // file; the host path is put only into the failure message.
    const std::string name = "\\" + entry.path().filename().string();
    for (const Finding& f :
         CheckStartFile(testing::ReadHostFile(entry.path()), KindOfName(name), name, drive, environment)) {
      const std::string line = entry.path().string() + ": " + FindingLine(f);
      switch (f.severity) {
        case Severity::kError:
          // The error text starts with the path of the missing file, so the phrase is searched for
          // anywhere; the warnings below are known by their beginning, which rfind with position 0
          // tests.
          EXPECT_NE(f.text.find(" is not on the drive"), std::string::npos) << line;
          break;
        case Severity::kWarning:
          EXPECT_TRUE(f.text.rfind("PATH entry ", 0) == 0 || f.text.rfind("blanks around", 0) == 0) << line;
          break;
        case Severity::kNote:
          break;
      }
    }
  }
  // Callers compare this with a fixed number, since an empty or partly missing folder would
  // otherwise pass with nothing checked.
  return files;
}

TEST(RealFiles, TheProjectsOwnGiveNoFalseAlarms) {
  // A file added to or removed from this folder, README.md aside, needs the number changed with
  // it.
  EXPECT_EQ(ExpectNoFalseAlarms(fs::path(BOOTFLIP_SOURCE_DIR) / "tests/fixtures/startup-files"), 6);
}

TEST(RealFiles, TheSharedSamplesGiveNoFalseAlarms) {
  const fs::path samples = fs::path(BOOTFLIP_SHARED_DIR) / "samples";
  // The shared samples may be absent, and the directory iterator would throw on a missing folder,
  // so the test is skipped before it gets there.
  if (!fs::is_directory(samples)) GTEST_SKIP() << "no shared samples in this clone";
  EXPECT_EQ(ExpectNoFalseAlarms(samples), 10);
}

}  // namespace
}  // namespace switcher
