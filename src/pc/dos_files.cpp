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

struct TargetFound {
  bool present = false;
  int links = 1;  // names the file has
};

// Whether the target is there and how many names it has; when it is there,
// it must be one that can be opened for writing (a read-only file, a
// folder or a device is refused).
FileResult ProbeTarget(Dos& dos, std::string_view target, TargetFound& found) {
  DosHandle handle = -1;
  const int opened = dos.Open(target, handle);
  found.present = opened == kDosOk;
  if (IsNoSuchFile(opened)) return {};
  if (opened != kDosOk) return {Step::kTargetRefused, opened};
  int links = 1;
  if (dos.LinkCount(handle, links) == kDosOk) found.links = links;  // else taken for one name
  if (const int closed = dos.Close(handle); closed != kDosOk) return {Step::kTargetRefused, closed};
  return {};
}

// The content into the open file (cut after it when cut is set), forced
// to the disk, and the file closed.
FileResult WriteCommitClose(Dos& dos, DosHandle handle, const ContentWriter& writer, bool cut) {
  int written = writer(handle);
  if (written == kDosOk && cut) {
    const std::uint8_t none = 0;
    std::uint16_t count = 0;
    written = dos.Write(handle, &none, 0, count);  // writing nothing cuts the file here
  }
  const int committed = written == kDosOk ? dos.Commit(handle) : kDosOk;
  const int closed = dos.Close(handle);
  if (written != kDosOk) return {Step::kWrite, written};
  if (committed != kDosOk) return {Step::kCommit, committed};
  if (closed != kDosOk) return {Step::kClose, closed};
  return {};
}

// The failure of a step; the scratch file is erased (a leftover would be
// removed by the next replace, so the erase's result is not reported).
FileResult Discard(Dos& dos, const std::string& scratch, FileResult failed) {
  dos.Erase(scratch);
  return failed;
}

// Whose host mode and owner a replacing file takes.
enum class Model { kTarget, kSource };

FileResult Replace(Dos& dos, std::string_view target, const ContentWriter& writer, std::string_view backup,
                   std::string_view source, Model model);

FileResult Copy(Dos& dos, std::string_view source, std::string_view target, Model model) {
  DosHandle from = -1;
  if (const int opened = dos.OpenRead(source, from); opened != kDosOk) return {Step::kOpenSource, opened};
  bool sourceOpen = true;
  FileResult result = Replace(
      dos, target,
      [&](DosHandle to) {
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
      },
      {}, source, model);
  if (sourceOpen) dos.Close(from);
  return result;
}

// The old file becomes the backup, with its date and time, replacing a
// former backup in one step. Unless a copy is asked for, the backup is a
// second name for the old file's data (no byte is copied), made under a
// scratch name of the backup and renamed over it; where the host has no
// links, a stamped copy with the old file's mode and owner.
FileResult KeepBackup(Dos& dos, std::string_view target, std::string_view backup, bool copy) {
  if (!copy) {
    std::string scratch;
    const int linked = LinkScratch(dos, target, backup, scratch);
    if (linked == kDosOk) {
      if (const int renamed = dos.Rename(scratch, backup); renamed != kDosOk) {
        dos.Erase(scratch);  // only a name: the old file stays as it was
        return {Step::kBackupRename, renamed};
      }
      return {};
    }
    if (linked != kDosInvalidFunction) return {Step::kBackup, linked};
  }
  FileResult copied = Copy(dos, target, backup, Model::kSource);
  if (copied.step == Step::kRename || copied.step == Step::kTargetRefused) return {Step::kBackupRename, copied.code};
  if (!copied.Done()) return {Step::kBackup, copied.code};
  return {};
}

// A file with more than one name is written over in place, so that every
// name shows the new content; its backup is a copy made first, which holds
// the old content whole whatever happens to the writing.
FileResult ReplaceInPlace(Dos& dos, std::string_view target, const ContentWriter& writer, std::string_view backup) {
  if (FileResult kept = KeepBackup(dos, target, backup, true); !kept.Done()) return kept;
  DosHandle handle = -1;
  if (const int opened = dos.Open(target, handle); opened != kDosOk) return {Step::kTargetRefused, opened};
  return WriteCommitClose(dos, handle, writer, true);
}

FileResult Replace(Dos& dos, std::string_view target, const ContentWriter& writer, std::string_view backup,
                   std::string_view source, Model model) {
  // A leftover second name of the file (a cut-off backup) is not one of
  // its own names, and would hold a scratch name of the backup.
  if (!backup.empty()) RemoveLeftovers(dos, backup);
  TargetFound found;
  if (FileResult probed = ProbeTarget(dos, target, found); !probed.Done()) return probed;
  const bool withBackup = found.present && !backup.empty();
  if (withBackup && found.links > 1) return ReplaceInPlace(dos, target, writer, backup);
  DosHandle handle = -1;
  std::string scratch;
  if (const int created = CreateScratch(dos, target, handle, scratch); created != kDosOk)
    return {Step::kCreate, created};
  // The mode and owner of the file replaced (of the source, for a copy that
  // replaces nothing); a drive without them takes the content all the same.
  const bool ofTarget = model == Model::kTarget && found.present;
  if (ofTarget || !source.empty()) dos.TakeAttributes(handle, ofTarget ? target : source);
  if (FileResult written = WriteCommitClose(dos, handle, writer, false); !written.Done())
    return Discard(dos, scratch, written);
  if (withBackup) {
    if (FileResult kept = KeepBackup(dos, target, backup, false); !kept.Done()) return Discard(dos, scratch, kept);
  }
  if (const int renamed = dos.Rename(scratch, target); renamed != kDosOk)
    return Discard(dos, scratch, {Step::kRename, renamed});
  // The new names reach the disk. The target is replaced whatever this
  // says, so a failure changes nothing of the outcome.
  dos.CommitFolder(target);
  return {};
}

}  // namespace

int WriteAll(Dos& dos, DosHandle handle, const void* bytes, std::size_t count) {
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  while (count > 0) {
    // A DOS count has 16 bits, so 70000 bytes go out as 65520 and then 4480.
    auto chunk = static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFF0));
    std::uint16_t written = 0;
    int result = dos.Write(handle, at, chunk, written);
    if (result != kDosOk) return result;
    // A full disk gives result 0, so only the count reveals it.
    if (written < chunk) return kDosWriteFailed;
    at += chunk;
    count -= chunk;
  }
  return kDosOk;
}

FileResult ReplaceFile(Dos& dos, std::string_view target, const ContentWriter& writer, std::string_view backup) {
  return Replace(dos, target, writer, backup, {}, Model::kTarget);
}

FileResult CopyFileStamped(Dos& dos, std::string_view source, std::string_view target) {
  return Copy(dos, source, target, Model::kTarget);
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
