/*
 * Takes a lock on the root folder at construction and gives it back at destruction if it is held.
 */
#include "switcher/drive_lock.h"

namespace switcher {

DriveLock::DriveLock(pc::Dos& dos, std::string_view rootDir, pc::DosLockMode mode) : dos_(dos), rootDir_(rootDir) {
  Take(mode);
}

DriveLock::~DriveLock() {
  if (state_ == State::kHeld) dos_.Unlock(handle_);
}

void DriveLock::Take(pc::DosLockMode mode) {
  const pc::DosStatus result = dos_.LockFile(rootDir_, mode, handle_);
  state_ = result == pc::kDosOk                ? State::kHeld
           : result == pc::kDosLockViolation ? State::kRefused
                                               : State::kUnavailable;
}

bool DriveLock::MakeExclusive() {
  if (state_ == State::kHeld) dos_.Unlock(handle_);
  Take(pc::DosLockMode::kExclusive);
  // A file system without locks counts as success here, so true does not prove that a lock is
  // held.
  return state_ != State::kRefused;
}

}  // namespace switcher
