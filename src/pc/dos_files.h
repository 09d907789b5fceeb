// Whole-file work on top of the DOS calls. Replacing a file safely: the new
// content goes to a temporary file in the target's folder, which is then
// renamed over the target, so the target is always either its old self or
// its new self, never cut short. Reading a whole file into memory.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace pc {

// The temporary file of a folder (never a menu file or a stored pair).
inline constexpr std::string_view kTemporaryName = "BOOTFLIP.TMP";

struct ReplaceOutcome {
  enum class Kind { kDone, kCreateFailed, kWriteFailed } kind = Kind::kDone;
  int code = kDosOk;  // the failed call's result code (101 for a short write)
  bool Done() const { return kind == Kind::kDone; }
};

// Writes the content into the temporary file; returns 0 or a result code.
using ContentWriter = std::function<int(DosHandle temporary)>;

// Replaces dir + name with what writer produces. On any failure the
// temporary file is erased and the target left as it was.
ReplaceOutcome ReplaceFile(Dos& dos, const std::string& dir, std::string_view name, const ContentWriter& writer);

// Writes all bytes; 0, the call's code, or 101 when fewer bytes were written.
int WriteAll(Dos& dos, DosHandle handle, const void* bytes, std::size_t count);

struct FileRead {
  int opened = kDosOk;  // the open's result code; nothing was read unless 0
  int read = kDosOk;    // the first failing read's code, else 0
  std::string bytes;    // what was read (before any failure), at most the limit
  bool Done() const { return opened == kDosOk && read == kDosOk; }
};

// Opens the file for reading only (a read-only file too) and reads at most limit bytes;
// a limit one past the expected size shows a longer file as such.
FileRead ReadWholeFile(Dos& dos, std::string_view name, std::size_t limit = std::numeric_limits<std::size_t>::max());

// True when no file has the name, so that renaming to it replaces nothing:
// opening it reports file not found. A file that cannot be opened (a
// folder, say) is there all the same.
bool NameIsFree(Dos& dos, std::string_view name);

// What a program that is to replace a file finds there.
enum class FileAccess {
  kWritable,  // opens for reading and writing
  kMissing,   // no such file (or folder on the way)
  kReadOnly,  // opens for reading only: the read-only attribute
  kRefused,   // there, but opens neither way (a folder, a failing disk)
};
FileAccess ProbeFile(Dos& dos, std::string_view name);

}  // namespace pc
