/*
 * Copies a file through DOS calls so that the copy carries its source's stamp, and reads a file's
 * size and stamp for comparing. A copy opens the source first, then probes the target, and only
 * then has pc::ReplaceFile run a callback that moves the bytes, sets the stamp and closes the
 * source.
 */
#include "switcher/stamped_copy.h"

#include <array>

#include "pc/dos_files.h"

namespace switcher {

bool IsMissing(int result) { return result == pc::kDosFileNotFound || result == pc::kDosPathNotFound; }

StampRead ReadFileStamp(pc::Dos& dos, const std::string& name, FileStamp& stamp) {
  pc::DosHandle handle = -1;
  int opened = dos.OpenRead(name, handle);
  if (IsMissing(opened)) return StampRead::kMissing;
  if (opened != pc::kDosOk) return StampRead::kFailed;
  // Filled locally, so the caller's stamp changes only when both queries and the close succeed.
  FileStamp read;
  int result = dos.GetStamp(handle, read.stamp);
  if (result == pc::kDosOk) result = dos.FileSize(handle, read.size);
  int closed = dos.Close(handle);
  if (result != pc::kDosOk || closed != pc::kDosOk) return StampRead::kFailed;
  stamp = read;
  return StampRead::kRead;
}

bool CanRead(pc::Dos& dos, const std::string& name) {
  pc::DosHandle handle = -1;
  if (dos.OpenRead(name, handle) != pc::kDosOk) return false;
  return dos.Close(handle) == pc::kDosOk;
}

std::string ReadOnlyNote(const std::string& name) { return "Cannot update read-only " + name; }

CopyResult CopyFileStamped(pc::Dos& dos, const std::string& sourceDir, std::string_view sourceName,
                           const std::string& targetDir, std::string_view targetName) {
  pc::DosHandle source = -1;
  if (dos.OpenRead(sourceDir + std::string(sourceName), source) != pc::kDosOk) return CopyResult::kSourceMissing;

  // An existing target must be one that could be opened for writing.
  bool replaceable = true;
  pc::DosHandle existing = -1;
  int opened = dos.Open(targetDir + std::string(targetName), existing);
  if (opened == pc::kDosOk)
    replaceable = dos.Close(existing) == pc::kDosOk;
  else if (!IsMissing(opened))
    replaceable = false;

  bool sourceOpen = true;
  // Preset to a failure: a target that is refused gives kWriteFailed without ReplaceFile being
  // called.
  pc::ReplaceOutcome outcome{pc::ReplaceOutcome::Kind::kWriteFailed, pc::kDosAccessDenied};
  if (replaceable) {
    outcome = pc::ReplaceFile(dos, targetDir, targetName, [&](pc::DosHandle target) {
      std::array<std::uint8_t, kCopyBufferSize> buffer;
      for (;;) {
        std::uint16_t got = 0;
        if (int result = dos.Read(source, buffer.data(), kCopyBufferSize, got); result != pc::kDosOk)
          return result;
        // Zero bytes read means the end of the file. With full reads, a 7000-byte source passes as
        // 3200, 3200 and 600 bytes, then 0; an empty one leaves at once.
        if (got == 0) break;
        if (int result = pc::WriteAll(dos, target, buffer.data(), got); result != pc::kDosOk) return result;
      }
      // Set after the last write, because a later write would give the target a new date and time.
      pc::DosStamp stamp;
      if (int result = dos.GetStamp(source, stamp); result != pc::kDosOk) return result;
      if (int result = dos.SetStamp(target, stamp); result != pc::kDosOk) return result;
      // The source is closed before the copy takes the target's place, so
      // that a failing close still leaves the target as it was.
      sourceOpen = false;
      return dos.Close(source);
    });
  }
  // Still open when the target was refused or the callback returned early. The flag is cleared
  // before the callback's own close, so the handle is not closed twice even if that close fails.
  if (sourceOpen) dos.Close(source);
  return outcome.Done() ? CopyResult::kDone : CopyResult::kWriteFailed;
}

}  // namespace switcher
