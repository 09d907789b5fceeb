/*
 * Packs a DOS call's status into one word: result code 5 with critical code 2 gives 0x0205, with
 * critical code 0 gives 0x0D05.
 */
#include "editor/io/critical_error.h"

namespace editor {

std::uint16_t IoResultWord(const pc::DosStatus& status) {
  auto result = static_cast<std::uint16_t>(status.code & 0xFF);
  if (status.critical) {
    const std::uint8_t code = status.critical.code == 0 ? kWriteProtectReported : status.critical.code;
    result = static_cast<std::uint16_t>(result | (code << 8));
  }
  return result;
}

}  // namespace editor
