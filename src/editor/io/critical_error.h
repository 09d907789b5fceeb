// The result word of a DOS call as the editor's checks read it, the run
// time's I/O result joined with the DOS critical error (interrupt 24h) the
// call raised. Critical errors are answered "ignore" by the DOS layer and
// come back in the call's status, so each is reported by the one check of
// the call that raised it.
#pragma once

#include <cstdint>

#include "pc/dos.h"

namespace editor {

// The high byte a write-protect error (code 0) is given, so that a
// critical error never leaves the high byte 0.
inline constexpr std::uint8_t kWriteProtectReported = 13;

// Low byte: the call's result code. High byte: 0, or the code of the
// critical error it raised (0 given as 13).
std::uint16_t IoResultWord(const pc::DosStatus& status);

// The parts of a result word.
inline bool IsCriticalError(std::uint16_t result) { return (result >> 8) != 0; }
inline int IoResultCode(std::uint16_t result) { return result & 0xFF; }

}  // namespace editor
