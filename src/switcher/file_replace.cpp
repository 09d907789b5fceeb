/*
 * Writes new content beside the target and renames it into place only after writing and closing
 * have both succeeded.
 */
#include "switcher/file_replace.h"

#include <algorithm>
#include <cstdint>

namespace switcher {

int WriteAll(pc::Dos& dos, pc::DosHandle handle, const void* bytes, std::size_t count) {
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  while (count > 0) {
    // The count passed to DOS is 16 bits wide, so 70000 bytes go out as 65520 and then 4480.
    auto chunk = static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFF0));
    std::uint16_t written = 0;
    int result = dos.Write(handle, at, chunk, written);
    if (result != pc::kDosOk) return result;
    // A call can succeed yet write fewer bytes than asked; that counts as a failure.
    if (written < chunk) return pc::kDosWriteFailed;
    at += chunk;
    count -= chunk;
  }
  return pc::kDosOk;
}

ReplaceOutcome ReplaceFile(pc::Dos& dos, const std::string& dir, std::string_view name,
                           const ContentWriter& writer) {
  const std::string target = dir + std::string(name);
  const std::string temporary = dir + std::string(kTemporaryName);
  pc::DosHandle handle = -1;
  if (int result = dos.Create(temporary, handle); result != pc::kDosOk)
    return {ReplaceOutcome::Kind::kCreateFailed, result};
  int result = writer(handle);
  int closed = dos.Close(handle);
  // The handle is closed even after a failed write, but the writer's earlier code is the one
  // reported.
  if (result == pc::kDosOk) result = closed;
  if (result == pc::kDosOk) result = dos.Rename(temporary, target);
  if (result != pc::kDosOk) {
    dos.Erase(temporary);  // a leftover would do no harm; nothing to report
    return {ReplaceOutcome::Kind::kWriteFailed, result};
  }
  return {};
}

}  // namespace switcher
