#include "editor/io/safe_save.h"

#include <string>

#include "editor/io/backup_name.h"

namespace editor {
namespace {

// Erases the temporary file after a failure; its result is not reported.
void Discard(FileCalls& io, const std::string& temporary) {
  io.dos.Erase(temporary);
  io.Drop();
}

// Copies a file's bytes and its date and time into a new file of another
// name; true when all of them arrived. Nothing is reported: this puts things back after a failure
// that has been reported already.
bool CopyQuietly(FileCalls& io, FileBuffer& buffer, const std::string& from, const std::string& to) {
  pc::DosHandle source = -1;
  pc::DosHandle target = -1;
  io.dos.Open(from, source);
  if (io.takeResult() != 0) return false;
  io.dos.Create(to, target);
  bool copied = io.takeResult() == 0;
  while (copied) {
    std::uint16_t got = 0;
    std::uint16_t written = 0;
    io.dos.Read(source, buffer.data(), kFileBufferSize, got);
    copied = io.takeResult() == 0;
    if (!copied || got == 0) break;
    io.dos.Write(target, buffer.data(), got, written);
    copied = io.takeResult() == 0 && written == got;
  }
  pc::DosStamp stamp;
  if (copied) {
    io.dos.GetStamp(source, stamp);
    copied = io.takeResult() == 0;
  }
  if (copied) {
    io.dos.SetStamp(target, stamp);
    copied = io.takeResult() == 0;
  }
  io.dos.Close(source);
  io.Drop();
  if (target >= 0) {
    io.dos.Close(target);
    copied = io.takeResult() == 0 && copied;
  }
  return copied;
}

}  // namespace

bool MakeBackup(FileCalls& io, std::string_view name) {
  const std::string backup = BackupName(name);
  // The rename replaces a former backup in one step, so that a failing
  // rename leaves it as it was (erasing it first would lose it).
  io.dos.Rename(name, backup);
  const std::uint16_t renamed = io.takeResult();
  if (renamed == 0) return true;
  // What stood in the way: a former backup that could not go, or not.
  const bool noFormerBackup = IsNoSuchFile(io.TryOpen(backup));
  io.ReportFailure(renamed, noFormerBackup ? kMessageCannotCreateBackup : kMessageCannotEraseBackup);
  return false;
}

FileOnDisk ProbeFile(FileCalls& io, std::string_view name) {
  const std::uint16_t word = io.TryOpen(name);
  if (word == 0) return FileOnDisk::kPresent;
  if (IsNoSuchFile(word)) return FileOnDisk::kMissing;
  io.ReportFailure(word, -1);
  return FileOnDisk::kRefused;
}

bool SaveThroughTemporary(FileCalls& io, FileBuffer& buffer, std::string_view name, bool present, bool makeBackup,
                          const ContentWriter& writeContent) {
  const std::string temporary = TemporaryNameFor(name);
  pc::DosHandle handle = -1;
  io.dos.Create(temporary, handle);
  if (io.Check()) return false;
  const bool written = writeContent(handle);
  io.dos.Close(handle);
  if (!written) {
    io.Drop();
    Discard(io, temporary);
    return false;
  }
  if (io.Check()) {
    Discard(io, temporary);
    return false;
  }

  const std::string backup = BackupName(name);
  const bool backedUp = present && makeBackup;
  if (backedUp && !MakeBackup(io, name)) {
    Discard(io, temporary);
    return false;
  }
  io.dos.Rename(temporary, name);
  if (io.Check()) {
    // The old text is now only under the backup name: a copy of it goes
    // back under the file's name, so that both hold it; should that fail
    // too, the backup itself is renamed back.
    if (backedUp && !CopyQuietly(io, buffer, backup, std::string(name))) {
      io.dos.Rename(backup, name);
      io.Drop();
    }
    Discard(io, temporary);
    return false;
  }
  io.dos.DiskReset();
  return true;
}

}  // namespace editor
