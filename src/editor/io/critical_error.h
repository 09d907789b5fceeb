// The record of DOS critical errors (interrupt 24h) for the whole run. The
// handler installed at program start only notes the error and tells DOS to
// ignore it; every I/O check, the switcher's as well as the editor's, reads
// and clears the note, so each critical error is reported by exactly one check.
#pragma once

#include <cstdint>

#include "pc/dos.h"

namespace editor {

struct CriticalErrorRecord {
  bool criticalPending = false;
  std::uint8_t criticalCode = 0;
  // The interrupt 24h vector found at start-up.
  pc::CriticalHandler savedCriticalVector;
};

// The high byte CheckIoResult gives a write-protect error (code 0), so that
// a critical error never leaves the high byte 0.
inline constexpr std::uint8_t kWriteProtectReported = 13;

// Called once at program start, before any file work: saves the vector,
// installs CriticalErrorHandler on the record and clears it. The record must
// outlive every later DOS call.
void InstallCriticalHandler(CriticalErrorRecord& record, pc::Dos& dos);

// The handler itself: notes the code; nothing is shown and DOS is not called.
void CriticalErrorHandler(CriticalErrorRecord& record, std::uint8_t code);

// Low byte: the pending I/O result of the last DOS call (taken, so cleared).
// High byte: 0, or the pending critical-error code (0 given as 13), which
// the check clears.
std::uint16_t CheckIoResult(CriticalErrorRecord& record, pc::Dos& dos);

// The parts of a CheckIoResult word.
inline bool IsCriticalError(std::uint16_t result) { return (result >> 8) != 0; }
inline int IoResultCode(std::uint16_t result) { return result & 0xFF; }

}  // namespace editor
