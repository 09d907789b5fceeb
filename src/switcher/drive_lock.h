// The lock that keeps two runs of BootFlip from writing one drive's files at
// once. It is taken on the drive's root folder, so that runs with different
// program directories, which share CONFIG.SYS and AUTOEXEC.BAT, exclude each
// other too. A run that may write (the menu with its editor, --switch, the
// finishing of a journal) holds it exclusively; --list holds it shared.
#pragma once

#include <string>
#include <string_view>

#include "pc/dos.h"

namespace switcher {

// Exit status of a run that found the drive held by another run.
inline constexpr int kDriveInUseStatus = 4;
inline constexpr std::string_view kDriveInUseMessage = "Another BootFlip is running on this drive";
inline constexpr std::string_view kDriveInUseNote = "Nothing was changed; try again when it has ended";

class DriveLock {
 public:
  enum class State {
    kHeld,
    kRefused,      // another run holds a lock that conflicts
    kUnavailable,  // the drive's file system keeps no locks: the run goes on without one
  };

  DriveLock(pc::Dos& dos, std::string_view rootDir, pc::DosLockMode mode);
  ~DriveLock();
  DriveLock(const DriveLock&) = delete;
  DriveLock& operator=(const DriveLock&) = delete;

  State state() const { return state_; }
  bool Refused() const { return state_ == State::kRefused; }
  // A shared lock made exclusive (given up, then asked for again: the two
  // are not one step); false when another run holds the drive meanwhile,
  // and the run then holds no lock.
  bool MakeExclusive();

 private:
  void Take(pc::DosLockMode mode);

  pc::Dos& dos_;
  std::string rootDir_;
  pc::DosHandle handle_ = -1;
  State state_ = State::kUnavailable;
};

}  // namespace switcher
