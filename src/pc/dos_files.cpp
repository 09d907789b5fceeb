#include "pc/dos_files.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/scratch_files.h"

namespace pc {

namespace {

constexpr std::uint16_t kReadChunk = 4096;
constexpr std::uint16_t kCopyChunk = 3200;  // the copy buffer a stamped copy reads through

using Step = FileResult::Step;

// Whether the target is there, and when it is, that it can be opened for
// writing (a read-only file, a folder or a device is refused).
FileResult ProbeTarget(Dos& dos, std::string_view target, bool& present) {
  DosHandle handle = -1;
  const int opened = dos.Open(target, handle);
  present = opened == kDosOk;
  if (IsNoSuchFile(opened)) return {};
  if (opened != kDosOk) return {Step::kTargetRefused, opened};
  if (const int closed = dos.Close(handle); closed != kDosOk) return {Step::kTargetRefused, closed};
  return {};
}

// The failure of a step; the scratch file is erased (a leftover would be
// removed by the next replace, so the erase's result is not reported).
FileResult Discard(Dos& dos, const std::string& scratch, FileResult failed) {
  dos.Erase(scratch);
  return failed;
}

// The old file becomes the backup: a stamped copy of it replaces a former backup.
FileResult KeepBackup(Dos& dos, std::string_view target, std::string_view backup) {
  FileResult copied = CopyFileStamped(dos, target, backup);
  if (copied.step == Step::kRename || copied.step == Step::kTargetRefused) return {Step::kBackupRename, copied.code};
  if (!copied.Done()) return {Step::kBackup, copied.code};
  return {};
}

}  // namespace

int WriteAll(Dos& dos, DosHandle handle, const void* bytes, std::size_t count) {
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  while (count > 0) {
    auto chunk = static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFF0));
    std::uint16_t written = 0;
    int result = dos.Write(handle, at, chunk, written);
    if (result != kDosOk) return result;
    if (written < chunk) return kDosWriteFailed;
    at += chunk;
    count -= chunk;
  }
  return kDosOk;
}

FileResult ReplaceFile(Dos& dos, std::string_view target, const ContentWriter& writer, std::string_view backup) {
  bool present = false;
  if (FileResult probed = ProbeTarget(dos, target, present); !probed.Done()) return probed;
  DosHandle handle = -1;
  std::string scratch;
  if (const int created = CreateScratch(dos, target, handle, scratch); created != kDosOk)
    return {Step::kCreate, created};
  const int written = writer(handle);
  const int closed = dos.Close(handle);
  if (written != kDosOk) return Discard(dos, scratch, {Step::kWrite, written});
  if (closed != kDosOk) return Discard(dos, scratch, {Step::kClose, closed});
  if (present && !backup.empty()) {
    if (FileResult kept = KeepBackup(dos, target, backup); !kept.Done()) return Discard(dos, scratch, kept);
  }
  if (const int renamed = dos.Rename(scratch, target); renamed != kDosOk)
    return Discard(dos, scratch, {Step::kRename, renamed});
  return {};
}

FileResult CopyFileStamped(Dos& dos, std::string_view source, std::string_view target) {
  DosHandle from = -1;
  if (const int opened = dos.OpenRead(source, from); opened != kDosOk) return {Step::kOpenSource, opened};
  bool sourceOpen = true;
  FileResult result = ReplaceFile(dos, target, [&](DosHandle to) {
    std::array<std::uint8_t, kCopyChunk> buffer;
    for (;;) {
      std::uint16_t got = 0;
      if (const int read = dos.Read(from, buffer.data(), kCopyChunk, got); read != kDosOk) return read;
      if (got == 0) break;
      if (const int written = WriteAll(dos, to, buffer.data(), got); written != kDosOk) return written;
    }
    DosStamp stamp;
    if (const int got = dos.GetStamp(from, stamp); got != kDosOk) return got;
    if (const int set = dos.SetStamp(to, stamp); set != kDosOk) return set;
    // The source is closed before the copy takes the target's place, so
    // that a failing close still leaves the target as it was.
    sourceOpen = false;
    return dos.Close(from);
  });
  if (sourceOpen) dos.Close(from);
  return result;
}

FileRead ReadWholeFile(Dos& dos, std::string_view name, std::size_t limit) {
  FileRead file;
  DosHandle handle = -1;
  file.opened = dos.OpenRead(name, handle);
  if (file.opened != kDosOk) return file;
  std::array<char, kReadChunk> buffer;
  while (file.bytes.size() < limit) {
    std::uint16_t got = 0;
    auto wanted = static_cast<std::uint16_t>(std::min<std::size_t>(buffer.size(), limit - file.bytes.size()));
    file.read = dos.Read(handle, buffer.data(), wanted, got);
    if (file.read != kDosOk || got == 0) break;
    file.bytes.append(buffer.data(), got);
  }
  dos.Close(handle);  // nothing was written; a failing close changes nothing
  return file;
}

bool NameIsFree(Dos& dos, std::string_view name) {
  DosHandle handle = -1;
  int opened = dos.OpenRead(name, handle);
  if (opened == kDosOk) dos.Close(handle);
  dos.TakeIoResult();
  return opened == kDosFileNotFound;
}

FileAccess ProbeFile(Dos& dos, std::string_view name) {
  DosHandle handle = -1;
  FileAccess access = FileAccess::kRefused;
  int opened = dos.Open(name, handle);
  if (opened == kDosOk) {
    dos.Close(handle);
    access = FileAccess::kWritable;
  } else if (opened == kDosFileNotFound || opened == kDosPathNotFound) {
    access = FileAccess::kMissing;
  } else if (dos.OpenRead(name, handle) == kDosOk) {
    dos.Close(handle);
    access = FileAccess::kReadOnly;
  }
  dos.TakeIoResult();
  return access;
}

}  // namespace pc
