// The file stamps (size and date-time) that tell whether a live file
// changed since it was installed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace switcher {

struct FileStamp {
  std::int32_t size = 0;
  pc::DosStamp stamp;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

enum class StampRead {
  kRead,     // stamp filled in
  kMissing,  // no such file or folder
  kFailed,   // the file is there but could not be opened or read
};

StampRead ReadFileStamp(pc::Dos& dos, const std::string& name, FileStamp& stamp);

// True when the file opens for reading (a read-only one too) and closes again.
bool CanRead(pc::Dos& dos, const std::string& name);

// The line of a file that must be replaced but has the read-only attribute.
std::string ReadOnlyNote(const std::string& name);

}  // namespace switcher
