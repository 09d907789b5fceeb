/*
 * Turns critical errors, which arrive through a callback during a DOS call, into part of the next
 * result word: the handler sets the note and CheckIoResult merges and clears it.
 */
#include "editor/io/critical_error.h"

namespace editor {

void InstallCriticalHandler(CriticalErrorRecord& record, pc::Dos& dos) {
  record.savedCriticalVector =
      dos.SetCriticalHandler([&record](std::uint8_t code) { CriticalErrorHandler(record, code); });
  record.criticalPending = false;
  record.criticalCode = 0;
}

void CriticalErrorHandler(CriticalErrorRecord& record, std::uint8_t code) {
  record.criticalPending = true;
  record.criticalCode = code;
}

std::uint16_t CheckIoResult(CriticalErrorRecord& record, pc::Dos& dos) {
  auto result = static_cast<std::uint16_t>(dos.TakeIoResult() & 0xFF);
  if (record.criticalPending) {
    // An I/O result of 5 with critical code 0 gives 0x0D05.
    const std::uint8_t code = record.criticalCode == 0 ? kWriteProtectReported : record.criticalCode;
    result = static_cast<std::uint16_t>(result | (code << 8));
    record.criticalPending = false;
    record.criticalCode = 0;
  }
  return result;
}

}  // namespace editor
