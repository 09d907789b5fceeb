// Copies that keep their source's date and time, and the file stamps (size
// and date-time) that tell whether a live file changed since it was installed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace switcher {

inline constexpr std::uint16_t kCopyBufferSize = 3200;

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

// The result of a call on a file or folder that is not there.
bool IsMissing(int result);

StampRead ReadFileStamp(pc::Dos& dos, const std::string& name, FileStamp& stamp);

// True when the file opens for reading (a read-only one too) and closes again.
bool CanRead(pc::Dos& dos, const std::string& name);

// The line of a file that must be replaced but has the read-only attribute.
std::string ReadOnlyNote(const std::string& name);

enum class CopyResult {
  kDone,
  kSourceMissing,  // the source cannot be opened
  kWriteFailed,    // target not replaceable, or a read, write, stamp or close failed
};

// Copies sourceDir + sourceName over targetDir + targetName with the
// source's date and time. The source is only read; the target is replaced
// whole or not at all, and one that exists but cannot be opened for
// writing (read-only) is not replaced.
CopyResult CopyFileStamped(pc::Dos& dos, const std::string& sourceDir, std::string_view sourceName,
                           const std::string& targetDir, std::string_view targetName);

}  // namespace switcher
