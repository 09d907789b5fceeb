/*
 * Reads a file's size and date-time through an open handle, and tests whether a file can be read.
 */
#include "switcher/file_stamp.h"

#include "pc/files/dos_files.h"

namespace switcher {

StampRead ReadFileStamp(pc::Dos& dos, const std::string& name, FileStamp& stamp) {
  pc::DosHandle handle = -1;
  const pc::DosStatus opened = dos.OpenRead(name, handle);
  if (pc::IsNoSuchFile(opened.code)) return StampRead::kMissing;
  if (opened != pc::kDosOk) return StampRead::kFailed;
  // Filled in locally, so the caller's stamp stays unchanged unless the result is kRead.
  FileStamp read;
  pc::DosStatus result = dos.GetStamp(handle, read.stamp);
  if (result == pc::kDosOk) result = dos.FileSize(handle, read.size);
  // The close runs even when a read failed, so the handle is not left open.
  const pc::DosStatus closed = dos.Close(handle);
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

}  // namespace switcher
