/*
 * Turns a virtual drive into a map of its files and judges an interrupted switch by comparing such
 * maps. A test takes one Snapshot before and one after an undisturbed switch, then hands both to
 * ExpectSettled, which takes a third of the drive as it now stands.
 */
#include "drive_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "switcher_fixture.h"

namespace switcher::testing {

DriveState Snapshot(pc::VirtualPc& vpc) {
  DriveState drive;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(vpc.Root())) {
    if (!entry.is_regular_file()) continue;
    std::string relative = std::filesystem::relative(entry.path(), vpc.Root()).string();
    // StampOf gets a DOS path from the root: BOOTFLIP/CONFIG.STD becomes \BOOTFLIP\CONFIG.STD. The
    // map key keeps the host form.
    std::string dosName = "\\" + relative;
    for (char& c : dosName)
      if (c == '/') c = '\\';
    FileState state{vpc.ReadFile(relative), StampOf(vpc, dosName)};
    if (relative == "BOOTFLIP/BootFlip.MNU") state.stamp.reset();
    drive[relative] = state;
  }
  return drive;
}

std::optional<FileState> FileOn(const DriveState& drive, const std::string& name) {
  auto at = drive.find(name);
  if (at == drive.end()) return std::nullopt;
  return at->second;
}

void BuildEditedLiveDrive(pc::VirtualPc& vpc, bool liveConfigMissing) {
  BuildThreeConfigDrive(vpc);
  vpc.WriteFile("CONFIG.SYS", "FILES=40\r\nBUFFERS=30\r\n");
  vpc.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
  // Stamps are set after the writes, which would otherwise replace them. The two values differ, so
  // a stamp given to the wrong file shows.
  SetFileTime(vpc, "CONFIG.SYS", 300);
  SetFileTime(vpc, "AUTOEXEC.BAT", 301);
  if (liveConfigMissing) std::filesystem::remove(vpc.Root() / "CONFIG.SYS");
}

std::vector<std::string> ScratchFiles(const DriveState& drive) {
  std::vector<std::string> scratch;
  for (const auto& [name, state] : drive)
    if (name.find(".~BF") != std::string::npos) scratch.push_back(name);
  return scratch;
}

void ExpectSettled(pc::VirtualPc& vpc, const DriveState& oldDrive, const DriveState& newDrive) {
  DriveState drive = Snapshot(vpc);
  for (const auto& [name, state] : drive) {
    if (name.starts_with("BOOTFLIP/BOOTFLIP.JN") && name != "BOOTFLIP/BOOTFLIP.JNL") continue;  // kept aside
    // FileOn gives nothing for an absent file, which equals no state, so a file found on neither
    // drive fails here. Each file is judged alone; whether the live files fit together is checked
    // below, through the menu.
    bool isOld = FileOn(oldDrive, name) == state;
    bool isNew = FileOn(newDrive, name) == state;
    EXPECT_TRUE(isOld || isNew) << name << " is neither old nor new";
  }
  for (const auto& [name, state] : oldDrive) EXPECT_TRUE(drive.count(name)) << name << " went missing";
  EXPECT_FALSE(drive.count("BOOTFLIP/BOOTFLIP.JNL")) << "the journal is left";
  EXPECT_EQ(ScratchFiles(drive), std::vector<std::string>{}) << "scratch files are left";

  std::optional<ConfigMenu> menu = MenuOnDrive(vpc);
  ASSERT_TRUE(menu);
  ASSERT_TRUE(menu->current == 1 || menu->current == 2) << menu->current;
  const DriveState& expected = menu->current == 1 ? oldDrive : newDrive;
  // Two absent files compare equal: if oldDrive had no CONFIG.SYS, the drive must still have none
  // while the menu names 1.
  for (const char* live : {"CONFIG.SYS", "AUTOEXEC.BAT"})
    EXPECT_EQ(FileOn(drive, live), FileOn(expected, live)) << live << " with configuration " << menu->current;
  if (menu->current == 2) {
    // Compares stamps as well as contents, so the live copy must carry the stored file's stamp.
    EXPECT_EQ(FileOn(drive, "CONFIG.SYS"), FileOn(drive, "BOOTFLIP/CONFIG.GAM"));
    EXPECT_EQ(FileOn(drive, "AUTOEXEC.BAT"), FileOn(drive, "BOOTFLIP/AUTOEXEC.GAM"));
  }
}

}  // namespace switcher::testing
