// Every file of a virtual drive with its content and stamp, to compare the
// drive before, after and in the middle of a switch.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/virtual/virtual_pc.h"
#include "switcher/file_stamp.h"

namespace switcher::testing {

// The menu file's stamp is the moment it was written, so it is left out.
struct FileState {
  std::string content;
  std::optional<FileStamp> stamp;
  friend bool operator==(const FileState&, const FileState&) = default;
};
// By host path relative to the root ("BOOTFLIP/CONFIG.STD").
using DriveState = std::map<std::string, FileState>;

DriveState Snapshot(pc::VirtualPc& vpc);

// The scratch files (NAME.~BFn) of a drive.
std::vector<std::string> ScratchFiles(const DriveState& drive);

// A file of a drive, nothing when it is not there.
std::optional<FileState> FileOn(const DriveState& drive, const std::string& name);

// The three-configuration drive with both live files edited, so that a
// switch saves both back; or with no live CONFIG.SYS at all, so that
// putting it back means erasing it.
void BuildEditedLiveDrive(pc::VirtualPc& vpc, bool liveConfigMissing = false);

// The checks that hold for a drive whatever happened to a switch from
// configuration 1 to 2 of the three-configuration drive, once the next
// start has dealt with what it left: oldDrive and newDrive are the drive
// before and after an undisturbed switch.
//  - every file is as in oldDrive or as in newDrive (a journal kept aside
//    apart), none went missing;
//  - no journal and no temporary file is left;
//  - the menu names 1 or 2, and the live files are the old ones while it
//    names 1, the stored pair GAM when it names 2.
void ExpectSettled(pc::VirtualPc& vpc, const DriveState& oldDrive, const DriveState& newDrive);

}  // namespace switcher::testing
