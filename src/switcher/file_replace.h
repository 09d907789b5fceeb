// Replacing a file safely: the new content goes to a temporary file in the
// target's folder, which is then renamed over the target, so the target is
// always either its old self or its new self, never cut short.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace switcher {

// The temporary file of a folder (never a menu file or a stored pair).
inline constexpr std::string_view kTemporaryName = "BOOTFLIP.TMP";

struct ReplaceOutcome {
  enum class Kind { kDone, kCreateFailed, kWriteFailed } kind = Kind::kDone;
  int code = pc::kDosOk;  // the failed call's result code (101 for a short write)
  bool Done() const { return kind == Kind::kDone; }
};

// Writes the content into the temporary file; returns 0 or a result code.
using ContentWriter = std::function<int(pc::DosHandle temporary)>;

// Replaces dir + name with what writer produces. On any failure the
// temporary file is erased and the target left as it was.
ReplaceOutcome ReplaceFile(pc::Dos& dos, const std::string& dir, std::string_view name,
                           const ContentWriter& writer);

// Writes all bytes; 0, the call's code, or 101 when fewer bytes were written.
int WriteAll(pc::Dos& dos, pc::DosHandle handle, const void* bytes, std::size_t count);

}  // namespace switcher
