#include "editor/io/safe_save.h"

#include "editor/io/backup_name.h"

namespace editor {
namespace {

// Erases a temporary file after a failure; its result is not reported.
void Discard(FileCalls& io, const std::string& temporary) {
  io.dos.Erase(temporary);
  io.Drop();
}

// What CopyFile answers for a copy cut short by a full disk.
constexpr std::uint16_t kCopyDiskFull = 0xFFFF;

// Copies a file's bytes, date and time into a new file and closes both:
// the result word of the first call that failed (kCopyDiskFull for a short
// write), 0 when all of it arrived.
std::uint16_t CopyFile(FileCalls& io, FileBuffer& buffer, std::string_view from, const std::string& to) {
  pc::DosHandle source = -1;
  pc::DosHandle target = -1;
  io.dos.Open(from, source);
  std::uint16_t failed = io.takeResult();
  if (failed != 0) return failed;
  io.dos.Create(to, target);
  failed = io.takeResult();
  while (failed == 0) {
    std::uint16_t got = 0;
    io.dos.Read(source, buffer.data(), kFileBufferSize, got);
    failed = io.takeResult();
    if (failed != 0 || got == 0) break;
    std::uint16_t written = 0;
    io.dos.Write(target, buffer.data(), got, written);
    failed = io.takeResult();
    if (failed == 0 && written < got) failed = kCopyDiskFull;
  }
  pc::DosStamp stamp;
  if (failed == 0) {
    io.dos.GetStamp(source, stamp);
    failed = io.takeResult();
  }
  if (failed == 0) {
    io.dos.SetStamp(target, stamp);
    failed = io.takeResult();
  }
  io.dos.Close(source);
  io.Drop();  // nothing was written to it
  if (target >= 0) {
    io.dos.Close(target);
    const std::uint16_t closed = io.takeResult();
    if (failed == 0) failed = closed;
  }
  return failed;
}

}  // namespace

FileOnDisk ProbeFile(FileCalls& io, std::string_view name) {
  const std::uint16_t word = io.TryOpen(name);
  if (word == 0) return FileOnDisk::kPresent;
  if (IsNoSuchFile(word)) return FileOnDisk::kMissing;
  io.ReportFailure(word, -1);
  return FileOnDisk::kRefused;
}

bool MakeBackup(FileCalls& io, FileBuffer& buffer, std::string_view name, const std::string& scratch) {
  if (const std::uint16_t copied = CopyFile(io, buffer, name, scratch); copied != 0) {
    if (copied == kCopyDiskFull) {
      io.report(kMessageDiskFull);
    } else {
      io.ReportFailure(copied, kMessageCannotCreateBackup);
    }
    Discard(io, scratch);
    return false;
  }
  const std::string backup = BackupName(name);
  io.dos.Rename(scratch, backup);
  const std::uint16_t renamed = io.takeResult();
  if (renamed == 0) return true;
  // What stood in the way: a former backup that could not go, or not.
  const bool noFormerBackup = IsNoSuchFile(io.TryOpen(backup));
  io.ReportFailure(renamed, noFormerBackup ? kMessageCannotCreateBackup : kMessageCannotEraseBackup);
  Discard(io, scratch);
  return false;
}

bool SaveThroughTemporary(FileCalls& io, FileBuffer& buffer, std::string_view name, bool present, bool makeBackup,
                          const ContentWriter& writeContent) {
  const std::array<std::string, 2> temporaries = TemporaryNamesFor(name);
  const std::string& temporary = temporaries[0];
  pc::DosHandle handle = -1;
  io.dos.Create(temporary, handle);
  // A new file refused in the folder: the folder cannot be written.
  const std::uint16_t created = io.takeResult();
  if (io.ReportFailure(created, created == pc::kDosAccessDenied ? kMessageFolderNotWritable : -1)) return false;
  const bool written = writeContent(handle);
  io.dos.Close(handle);
  if (!written) {
    io.Drop();
    Discard(io, temporary);
    return false;
  }
  if (io.Check() || (present && makeBackup && !MakeBackup(io, buffer, name, temporaries[1]))) {
    Discard(io, temporary);
    return false;
  }
  io.dos.Rename(temporary, name);
  if (io.Check()) {
    Discard(io, temporary);
    return false;
  }
  io.dos.DiskReset();
  return true;
}

}  // namespace editor
