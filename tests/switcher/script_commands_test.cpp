// --list and --switch on the virtual PC, with no screen: their lines, exit
// statuses, and the files they leave, which must be what the menu's switch
// leaves on the same drive.
#include "switcher/script_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "drive_state.h"
#include "switcher/interrupted_switch.h"
#include "switcher/switch_journal.h"
#include "switcher_fixture.h"

namespace switcher {
namespace {

using testing::DriveState;
using testing::RunEnd;
using testing::Snapshot;

// What one script command left behind. The status keeps its -1 when the command ends in a reboot
// instead of returning, so a test that expects a return also notices a run that never reached one.
struct ScriptRun {
  RunEnd end;  // kNone: returned with status
  int status = -1;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};

// Runs one command and collects its output. Each line is stored as it is printed, so what came
// before a reboot is still there to compare. Output and errors go to separate lists, which means
// their order relative to each other is not recorded.
ScriptRun RunScript(pc::VirtualPc& vpc, ScriptCommand command) {
  ScriptRun run;
  ScriptOutput out{[&](std::string_view line) { run.lines.emplace_back(line); },
                   [&](std::string_view line) { run.errors.emplace_back(line); }};
  // The assignment happens only if RunScriptCommand returns; RunUntilEnd turns any other ending
  // into a RunEnd, which is why both are kept.
  run.end = testing::RunUntilEnd([&] { run.status = RunScriptCommand(vpc.pc().dos, vpc.machine, command, out); });
  return run;
}

// The extension is passed on as given, in whatever case, so the cases can try "gam" and "One" as
// well as "GAM".
ScriptCommand Switch(std::string extension) { return {ScriptCommand::Kind::kSwitch, std::move(extension), {}}; }
ScriptCommand List(std::vector<std::string> parameters = {}) { return {ScriptCommand::Kind::kList, "", parameters}; }

// One choice made twice: by extension for the script command and by item number for the menu. Both
// must name the same entry, or the drives compared at the end come from different switches.
struct SwitchCase {
  const char* what;
  // Run on both PCs after the drive is built, so it has to make the same change each time it is
  // called.
  std::function<void(pc::VirtualPc&)> prepare;
  const char* extension;
  int item;  // what the menu's switch is given for the same choice
  RunEnd::Kind end;
  int status;  // when it returns
  std::vector<std::string> lines;
  std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SwitchCase; without it a failure would print the bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.what; }

class ScriptSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Two PCs get the same drive and the same preparation. The menu's switch runs on one and the
// script command on the other, then the drives are compared. How the menu's run ended is not
// looked at; only its files serve as the model.
TEST_P(ScriptSwitch, LeavesTheFilesTheMenusSwitchLeaves) {
  const SwitchCase& c = GetParam();
  pc::VirtualPc menuPc;
  testing::BuildEditedLiveDrive(menuPc);
  c.prepare(menuPc);
  Switcher menu(menuPc.pc());
  StartUp(menu, {});
  bool failed = false;
  // Scheduled before the switch starts, because the test gets no turn to press anything while
  // SwitchConfiguration is running.
  menuPc.keyboard.PressAt(menuPc.clock.Milliseconds() + 60000, "x");  // for a "Press A Key" box
  testing::RunUntilEnd([&] { SwitchConfiguration(menu, c.item, failed); });

  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  c.prepare(vpc);
  ScriptRun run = RunScript(vpc, Switch(c.extension));
  EXPECT_EQ(run.end.kind, c.end);
  // After a reboot there is no status to compare: run.status is still -1, and the 0 in such a case
  // is only a filler.
  if (c.end == RunEnd::Kind::kNone) {
    EXPECT_EQ(run.status, c.status);
  }
  EXPECT_EQ(run.lines, c.lines);
  EXPECT_EQ(run.errors, c.errors);
  EXPECT_EQ(Snapshot(vpc), Snapshot(menuPc));
  // Counted on the machine as well as taken from the run's end, so a second reboot or one after a
  // plain return would show.
  EXPECT_EQ(vpc.machine.Reboots(), c.end == RunEnd::Kind::kReboot ? 1 : 0);
}

// The edited live files are saved back; the stored files' old content is kept.
const std::vector<std::string> kSaveBackSteps = {"Updating \\BOOTFLIP\\CONFIG.STD (old: CONFIG~.STD)",
                                                 "Updating \\BOOTFLIP\\AUTOEXEC.STD (old: AUTOEXE~.STD)",
                                                 "Recording the switch in \\BOOTFLIP\\BOOTFLIP.JNL",
                                                 "Updating CONFIG.SYS file", "Updating AUTOEXEC.BAT file"};

// Takes its first list by value, so kSaveBackSteps stays unchanged for the other cases that build
// on it.
std::vector<std::string> Plus(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The printed lines show how far each switch got. An installed configuration returns 0 with one
// message and no save-back. A missing stored file stops the switch before its first step, so no
// lines appear. The unwritable menu file fails at the last step, after the live files were
// replaced, so the full list of steps is there along with the error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSwitch,
    ::testing::Values(
        SwitchCase{"installed", [](pc::VirtualPc&) {}, "gam", 2, RunEnd::Kind::kReboot, 0,
                   Plus(kSaveBackSteps, {"Updating menu configuration file"}), {}},
        SwitchCase{"installed already", [](pc::VirtualPc&) {}, "STD", 1, RunEnd::Kind::kNone, 0,
                   {"Configuration 1 (STD) is installed already"}, {}},
        SwitchCase{"missing stored file",
                   [](pc::VirtualPc& vpc) { std::filesystem::remove(vpc.Root() / "BOOTFLIP/AUTOEXEC.GAM"); }, "GAM", 2,
                   RunEnd::Kind::kNone, kScriptFailed, {}, {"Cannot locate \\BOOTFLIP\\AUTOEXEC.GAM"}},
        SwitchCase{"unwritable menu file",
                   [](pc::VirtualPc& vpc) {
                     // The fault strikes the rename that names the menu file, so the steps before
                     // it have already run and printed.
                     vpc.faults().FailOnName(pc::DosCall::kRename, "\\BOOTFLIP\\BootFlip.MNU", {});
                   },
                   "GAM", 2, RunEnd::Kind::kNone, kScriptFailed,
                   Plus(kSaveBackSteps, {"Updating menu configuration file"}),
                   {"Cannot Write The New \\BOOTFLIP\\BootFlip.MNU"}}));

TEST(ScriptSwitchRefused, AnUnknownExtensionOrAnUnreadableListChangesNothing) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  DriveState before = Snapshot(vpc);
  ScriptRun unknown = RunScript(vpc, Switch("XYZ"));
  EXPECT_EQ(unknown.status, kScriptFailed);
  EXPECT_EQ(unknown.errors, std::vector<std::string>{"No configuration has the extension XYZ"});

  vpc.WriteFile("BOOTFLIP/BootFlip.MNU", "not a menu file");
  ScriptRun damaged = RunScript(vpc, Switch("GAM"));
  EXPECT_EQ(damaged.status, kScriptFailed);
  EXPECT_EQ(damaged.errors, std::vector<std::string>{"Damaged \\BOOTFLIP\\BootFlip.MNU"});
  // The damage done by the test itself is put into the expected state; the comparison then allows
  // no other difference.
  before["BOOTFLIP/BootFlip.MNU"].content = "not a menu file";
  EXPECT_EQ(Snapshot(vpc), before);
}

// Files that are only read open for reading; what must be written but is
// read-only is named as such.
TEST(ScriptReadOnly, ReadOnlyFilesAreReadAndTheirRewriteIsRefusedAsReadOnly) {
  // Takes away only the owner's write permission and leaves reading as it was.
  const auto readOnly = [](pc::VirtualPc& vpc, const char* name) {
    std::filesystem::permissions(vpc.Root() / name, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  };
  pc::VirtualPc listed;
  testing::BuildThreeConfigDrive(listed);
  readOnly(listed, "BOOTFLIP/BootFlip.MNU");
  ScriptRun list = RunScript(listed, List());
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.lines.size(), 3u);
  EXPECT_EQ(list.errors, std::vector<std::string>{});
  // Taken after the menu file became read-only, so the comparison below shows that the refused
  // switch left no stored or live file changed.
  DriveState before = Snapshot(listed);
  ScriptRun refused = RunScript(listed, Switch("GAM"));
  EXPECT_EQ(refused.status, kScriptFailed);
  EXPECT_EQ(refused.errors, std::vector<std::string>{"Cannot Write The Read-Only \\BOOTFLIP\\BootFlip.MNU"});
  EXPECT_EQ(Snapshot(listed), before);

  pc::VirtualPc switched;
  testing::BuildThreeConfigDrive(switched);
  // This file is only the source of a copy, so being read-only must not stop the switch.
  readOnly(switched, "BOOTFLIP/CONFIG.GAM");
  ScriptRun run = RunScript(switched, Switch("GAM"));
  EXPECT_EQ(run.end.kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(run.errors, std::vector<std::string>{});
  EXPECT_EQ(switched.ReadFile("CONFIG.SYS"), testing::StoredContent("CONFIG.GAM"));
}

TEST(ScriptSwitch, AnExtensionStoredInLowerCaseCanBeChosen) {
  // A menu file made elsewhere, with its pair's files in lower case too.
  for (const char* given : {"one", "ONE", "One"}) {
    // A new PC for each spelling: after the first switch the entry would be installed already, and
    // the next one would not reboot.
    pc::VirtualPc vpc;
    ConfigMenu list = testing::ThreeConfigs();
    list.Entry(2).extension = "one";
    testing::BuildThreeConfigDrive(vpc, list);
    ScriptRun run = RunScript(vpc, Switch(given));
    EXPECT_EQ(run.end.kind, RunEnd::Kind::kReboot) << given;
    EXPECT_EQ(run.errors, std::vector<std::string>{}) << given;
    EXPECT_EQ(vpc.ReadFile("CONFIG.SYS"), testing::StoredContent("CONFIG.one")) << given;
    // Asserted, not expected, because the next line dereferences the optional.
    ASSERT_TRUE(testing::MenuOnDrive(vpc).has_value());
    EXPECT_EQ(testing::MenuOnDrive(vpc)->current, 2) << given;
  }
}

TEST(ScriptList, NamesEveryConfigurationAndMarksTheInstalledOneInTheGivenDirectory) {
  pc::VirtualPc vpc;
  ConfigMenu list = testing::ThreeConfigs();
  // Moves the installed mark to the last entry: "*" must stand at 3 and "-" at the other two.
  list.current = 3;
  list.Entry(2).description = "Games \x84 sound";  // a PC character, printed in UTF-8
  testing::BuildThreeConfigDrive(vpc, list);
  ScriptRun run = RunScript(vpc, List());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"1 STD - Standard DOS with EMM386", "2 GAM - Games \u00e4 sound",
                                                 "3 NET * Network client"}));

  // Moves the whole directory, so the menu file is intact but no longer where the command looks by
  // default. Naming the directory, in lower case, must give the same lines as before.
  std::filesystem::rename(vpc.Root() / "BOOTFLIP", vpc.Root() / "OTHER");
  ScriptRun missing = RunScript(vpc, List());
  EXPECT_EQ(missing.status, kScriptFailed);
  EXPECT_EQ(missing.errors, std::vector<std::string>{"Cannot Locate \\BOOTFLIP\\BootFlip.MNU"});
  ScriptRun other = RunScript(vpc, List({"\\other"}));
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(other.lines, run.lines);
}


// Even a plain list command finishes a switch that was cut short. The journal names item 2, so the
// live pair and the menu file are brought to GAM first, then the list is printed with "*" at GAM,
// and then the PC restarts. No save-back lines may appear: CONFIG.SYS already holds GAM's text and
// would overwrite the stored STD file.
TEST(ScriptCommandsAtStart, FinishAnInterruptedSwitchAndRestart) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  DriveState before = Snapshot(vpc);
  vpc.WriteFile("CONFIG.SYS", testing::StoredContent("CONFIG.GAM"));  // cut after the first copy
  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JNL", testing::JournalBytes({2, "GAM"}));
  ScriptRun run = RunScript(vpc, List());
  EXPECT_EQ(run.end.kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"Updating CONFIG.SYS file", "Updating AUTOEXEC.BAT file",
                                                 "Updating menu configuration file",
                                                 "Finishing an interrupted switch: installed configuration 2 (GAM)",
                                                 "1 STD - Standard DOS with EMM386",
                                                 "2 GAM * Games: no EMS, mouse driver", "3 NET - Network client"}));
  DriveState after = Snapshot(vpc);
  EXPECT_EQ(after["CONFIG.SYS"], before["BOOTFLIP/CONFIG.GAM"]);
  EXPECT_EQ(after["AUTOEXEC.BAT"], before["BOOTFLIP/AUTOEXEC.GAM"]);
  EXPECT_EQ(after["BOOTFLIP/CONFIG.STD"], before["BOOTFLIP/CONFIG.STD"]);  // nothing saved back
  // Were the journal left behind, the next command would finish the same switch again.
  EXPECT_FALSE(after.count("BOOTFLIP/BOOTFLIP.JNL"));
}

// With an unreadable journal nothing tells which pair the live files belong to. They are replaced
// from the installed pair, so the stored STD files keep their content, and then the switch to NET
// that was asked for goes on to its reboot.
TEST(ScriptCommandsAtStart, ADamagedJournalIsReportedAndTheLiveFilesAreNeverSavedBack) {
  pc::VirtualPc vpc;
  testing::BuildEditedLiveDrive(vpc);
  DriveState before = Snapshot(vpc);
  vpc.WriteFile("BOOTFLIP/BOOTFLIP.JNL", "BFSJ?");
  ScriptRun run = RunScript(vpc, Switch("NET"));
  EXPECT_EQ(run.end.kind, RunEnd::Kind::kReboot);
  EXPECT_EQ(run.errors, (std::vector<std::string>{"Damaged \\BOOTFLIP\\BOOTFLIP.JNL",
                                                  "Kept as BOOTFLIP.JN1; installed pair put back"}));
  DriveState after = Snapshot(vpc);
  EXPECT_EQ(after["BOOTFLIP/CONFIG.STD"], before["BOOTFLIP/CONFIG.STD"]);
  EXPECT_EQ(after["BOOTFLIP/AUTOEXEC.STD"], before["BOOTFLIP/AUTOEXEC.STD"]);
  EXPECT_EQ(after["CONFIG.SYS"], before["BOOTFLIP/CONFIG.NET"]);
  // The damaged bytes are kept unchanged under the new name.
  EXPECT_EQ(after["BOOTFLIP/BOOTFLIP.JN1"].content, "BFSJ?");
}

}  // namespace
}  // namespace switcher
