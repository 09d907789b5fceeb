#include "editor/io/file_writing.h"

#include <algorithm>

#include "editor/io/backup_name.h"
#include "editor/io/safe_save.h"

namespace editor {

bool PutStretchInFile(FileCalls& io, FileBuffer& buffer, pc::DosHandle file, const StretchFile& what, bool endMark,
                      const WriteProgress& progress) {
  BlockWriter writer(buffer, [&](const std::uint8_t* bytes, int count) { return WriteBuffer(io, file, bytes, count); });
  if (!PutStretch(what.stretch, what.lineEnd, writer, progress)) return false;
  if (endMark || what.afterEnd != nullptr) writer.PutByte(kCtrlZ);
  if (what.afterEnd != nullptr) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(what.afterEnd->data());
    for (std::size_t at = 0; at < what.afterEnd->size(); at += kWriteLimit) {
      const std::size_t count = std::min<std::size_t>(kWriteLimit, what.afterEnd->size() - at);
      if (!writer.Put(bytes + at, static_cast<int>(count))) return false;
    }
  }
  return writer.Finish();
}

namespace {

WriteResult SendToDevice(FileCalls& io, FileBuffer& buffer, std::string_view name, const StretchFile& what,
                         const WriteProgress& progress) {
  pc::DosHandle device = -1;
  if (io.Check(io.dos.Create(name, device))) return WriteResult::kFailed;
  StretchFile text = what;
  text.afterEnd = nullptr;  // a device takes the text alone
  const bool sent = PutStretchInFile(io, buffer, device, text, false, progress);
  const pc::DosStatus closed = io.dos.Close(device);
  if (!sent) return WriteResult::kFailed;
  return io.Check(closed) ? WriteResult::kFailed : WriteResult::kSentToDevice;
}

}  // namespace

bool WriteBuffer(FileCalls& io, pc::DosHandle file, const std::uint8_t* bytes, int count) {
  std::uint16_t written = 0;
  if (io.Check(io.dos.Write(file, bytes, static_cast<std::uint16_t>(count), written))) return false;
  if (written < count) {
    io.report(kMessageDiskFull);  // the file itself is replaced only when whole
    return false;
  }
  return true;
}

bool IsDevice(FileCalls& io, std::string_view name) {
  pc::DosHandle handle = -1;
  if (!io.dos.Open(name, handle).ok()) return false;
  bool device = false;
  io.dos.IsDevice(handle, device);
  io.dos.Close(handle);
  return device;
}

bool FileExists(FileCalls& io, std::string_view name) { return !IsDevice(io, name) && io.TryOpen(name) == 0; }

WriteResult WriteStretchToFile(FileCalls& io, FileBuffer& buffer, std::string_view name, const StretchFile& what,
                               const WriteProgress& progress) {
  if (IsDevice(io, name)) return SendToDevice(io, buffer, name, what, progress);
  const bool endMark = what.lineEnd == LineEnd::kCrLf;
  // A failed write is reported once the save is over and its scratch file
  // gone: the message waits for a key, and meanwhile a full disk has its
  // room back and a program killed leaves nothing behind.
  int writeFailure = -1;
  FileCalls held{io.dos, [&writeFailure](int number) {
                   if (writeFailure < 0) writeFailure = number;
                 }};
  const pc::FileResult saved =
      SaveThroughTemporary(io, name, what.makeBackup && !IsBackupName(name), [&](pc::DosHandle file) {
        return PutStretchInFile(held, buffer, file, what, endMark, progress) ? pc::kDosOk : pc::kDosWriteFailed;
      });
  // A file of several names is written in place: a full disk leaves it cut
  // short, not unchanged, and its backup holds the old text.
  if (writeFailure == kMessageDiskFull && saved.cutShort) writeFailure = kMessageDiskFullCutShort;
  if (writeFailure >= 0) io.report(writeFailure);
  return saved.Done() ? WriteResult::kWritten : WriteResult::kFailed;
}

}  // namespace editor
