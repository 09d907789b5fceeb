#include "pc/files/dos_files.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/files/scratch_files.h"

namespace pc {

namespace {

constexpr std::uint16_t kReadChunk = 4096;
constexpr std::uint16_t kCopyChunk = 3200;  // the copy buffer a stamped copy reads through

using Step = FileResult::Step;

// The DOS of one whole-file operation, and the critical errors its calls
// have raised so far (all of them go into the operation's result).
struct Work {
  Dos& dos;
  DosCritical met;
  // The call's result code, its critical error noted.
  int Code(const DosStatus& status) {
    met.Add(status.critical);
    return status.code;
  }
  // The outcome with the critical errors met.
  FileResult Result(FileResult outcome) const {
    outcome.critical = met;
    return outcome;
  }
};

struct TargetFound {
  bool present = false;
  int links = 1;  // names the file has
};

// Whether the target is there and how many names it has; when it is there,
// it must be one that can be opened for writing (a read-only file, a
// folder or a device is refused).
FileResult ProbeTarget(Work& work, std::string_view target, TargetFound& found) {
  DosHandle handle = -1;
  const int opened = work.Code(work.dos.Open(target, handle));
  found.present = opened == kDosOk;
  if (IsNoSuchFile(opened)) return {};
  if (opened != kDosOk) return {Step::kTargetRefused, opened};
  int links = 1;
  if (work.Code(work.dos.LinkCount(handle, links)) == kDosOk) found.links = links;  // else taken for one name
  if (const int closed = work.Code(work.dos.Close(handle)); closed != kDosOk) return {Step::kTargetRefused, closed};
  return {};
}

// The content into the open file (cut after it when cut is set), forced
// to the disk, and the file closed.
FileResult WriteCommitClose(Work& work, DosHandle handle, const ContentWriter& writer, bool cut) {
  int written = work.Code(writer(handle));
  if (written == kDosOk && cut) {
    const std::uint8_t none = 0;
    std::uint16_t count = 0;
    written = work.Code(work.dos.Write(handle, &none, 0, count));  // writing nothing cuts the file here
  }
  const int committed = written == kDosOk ? work.Code(work.dos.Commit(handle)) : kDosOk;
  const int closed = work.Code(work.dos.Close(handle));
  if (written != kDosOk) return {Step::kWrite, written};
  if (committed != kDosOk) return {Step::kCommit, committed};
  if (closed != kDosOk) return {Step::kClose, closed};
  return {};
}

// The failure of a step; the scratch file is erased (a leftover would be
// removed by the next replace, so the erase's result is not reported).
FileResult Discard(Work& work, const std::string& scratch, FileResult failed) {
  work.Code(work.dos.Erase(scratch));
  return failed;
}

// Whose host mode and owner a replacing file takes.
enum class Model { kTarget, kSource };

FileResult Replace(Work& work, std::string_view target, const ContentWriter& writer, std::string_view backup,
                   std::string_view source, Model model);

FileResult Copy(Work& work, std::string_view source, std::string_view target, Model model) {
  Dos& dos = work.dos;
  DosHandle from = -1;
  if (const int opened = work.Code(dos.OpenRead(source, from)); opened != kDosOk) return {Step::kOpenSource, opened};
  bool sourceOpen = true;
  FileResult result = Replace(
      work, target,
      [&](DosHandle to) -> DosStatus {
        std::array<std::uint8_t, kCopyChunk> buffer;
        for (;;) {
          std::uint16_t got = 0;
          if (const DosStatus read = dos.Read(from, buffer.data(), kCopyChunk, got); read != kDosOk) return read;
          if (got == 0) break;
          if (const DosStatus written = WriteAll(dos, to, buffer.data(), got); written != kDosOk) return written;
        }
        DosStamp stamp;
        if (const DosStatus got = dos.GetStamp(from, stamp); got != kDosOk) return got;
        if (const DosStatus set = dos.SetStamp(to, stamp); set != kDosOk) return set;
        // The source is closed before the copy takes the target's place, so
        // that a failing close still leaves the target as it was.
        sourceOpen = false;
        return dos.Close(from);
      },
      {}, source, model);
  if (sourceOpen) work.Code(dos.Close(from));
  return result;
}

// The old file becomes the backup, with its date and time, replacing a
// former backup in one step. Unless a copy is asked for, the backup is a
// second name for the old file's data (no byte is copied), made under a
// scratch name of the backup and renamed over it; where the host has no
// links, a stamped copy with the old file's mode and owner.
FileResult KeepBackup(Work& work, std::string_view target, std::string_view backup, bool copy) {
  if (!copy) {
    std::string scratch;
    const int linked = work.Code(LinkScratch(work.dos, target, backup, scratch));
    if (linked == kDosOk) {
      if (const int renamed = work.Code(work.dos.Rename(scratch, backup)); renamed != kDosOk) {
        work.Code(work.dos.Erase(scratch));  // only a name: the old file stays as it was
        return {Step::kBackupRename, renamed};
      }
      return {};
    }
    if (linked != kDosInvalidFunction) return {Step::kBackup, linked};
  }
  FileResult copied = Copy(work, target, backup, Model::kSource);
  if (copied.step == Step::kRename || copied.step == Step::kTargetRefused) return {Step::kBackupRename, copied.code};
  if (!copied.Done()) return {Step::kBackup, copied.code};
  return {};
}

// A file with more than one name is written over in place, so that every
// name shows the new content; its backup is a copy made first, which holds
// the old content whole whatever happens to the writing.
FileResult ReplaceInPlace(Work& work, std::string_view target, const ContentWriter& writer, std::string_view backup) {
  if (FileResult kept = KeepBackup(work, target, backup, true); !kept.Done()) return kept;
  DosHandle handle = -1;
  if (const int opened = work.Code(work.dos.Open(target, handle)); opened != kDosOk)
    return {Step::kTargetRefused, opened};
  FileResult written = WriteCommitClose(work, handle, writer, true);
  written.cutShort = written.step == Step::kWrite;
  return written;
}

FileResult Replace(Work& work, std::string_view target, const ContentWriter& writer, std::string_view backup,
                   std::string_view source, Model model) {
  Dos& dos = work.dos;
  // A leftover second name of the file (a cut-off backup) is not one of
  // its own names, and would hold a scratch name of the backup.
  if (!backup.empty()) work.met.Add(RemoveLeftovers(dos, backup));
  TargetFound found;
  if (FileResult probed = ProbeTarget(work, target, found); !probed.Done()) return probed;
  const bool withBackup = found.present && !backup.empty();
  if (withBackup && found.links > 1) return ReplaceInPlace(work, target, writer, backup);
  DosHandle handle = -1;
  std::string scratch;
  if (const int created = work.Code(CreateScratch(dos, target, handle, scratch)); created != kDosOk)
    return {Step::kCreate, created};
  // The mode and owner of the file replaced (of the source, for a copy that
  // replaces nothing); a drive without them takes the content all the same.
  const bool ofTarget = model == Model::kTarget && found.present;
  if (ofTarget || !source.empty()) work.Code(dos.TakeAttributes(handle, ofTarget ? target : source));
  if (FileResult written = WriteCommitClose(work, handle, writer, false); !written.Done())
    return Discard(work, scratch, written);
  if (withBackup) {
    if (FileResult kept = KeepBackup(work, target, backup, false); !kept.Done()) return Discard(work, scratch, kept);
  }
  if (const int renamed = work.Code(dos.Rename(scratch, target)); renamed != kDosOk)
    return Discard(work, scratch, {Step::kRename, renamed});
  // The new names reach the disk. The target is replaced whatever this
  // says, so a failure changes nothing of the outcome (its critical error
  // is passed on all the same).
  work.Code(dos.CommitFolder(target));
  return {};
}

}  // namespace

DosStatus WriteAll(Dos& dos, DosHandle handle, const void* bytes, std::size_t count) {
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  while (count > 0) {
    auto chunk = static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFF0));
    std::uint16_t written = 0;
    const DosStatus result = dos.Write(handle, at, chunk, written);
    if (result != kDosOk) return result;
    if (written < chunk) return kDosWriteFailed;
    at += chunk;
    count -= chunk;
  }
  return kDosOk;
}

FileResult ReplaceFile(Dos& dos, std::string_view target, const ContentWriter& writer, std::string_view backup) {
  Work work{dos, {}};
  return work.Result(Replace(work, target, writer, backup, {}, Model::kTarget));
}

FileResult CopyFileStamped(Dos& dos, std::string_view source, std::string_view target) {
  Work work{dos, {}};
  return work.Result(Copy(work, source, target, Model::kTarget));
}

FileRead ReadWholeFile(Dos& dos, std::string_view name, std::size_t limit) {
  FileRead file;
  DosHandle handle = -1;
  const DosStatus opened = dos.OpenRead(name, handle);
  file.opened = opened.code;
  file.critical = opened.critical;
  if (file.opened != kDosOk) return file;
  std::array<char, kReadChunk> buffer;
  while (file.bytes.size() < limit) {
    std::uint16_t got = 0;
    auto wanted = static_cast<std::uint16_t>(std::min<std::size_t>(buffer.size(), limit - file.bytes.size()));
    const DosStatus read = dos.Read(handle, buffer.data(), wanted, got);
    file.read = read.code;
    file.critical.Add(read.critical);
    if (file.read != kDosOk || got == 0) break;
    file.bytes.append(buffer.data(), got);
  }
  // Nothing was written: a failing close changes nothing but its critical error.
  file.critical.Add(dos.Close(handle).critical);
  return file;
}

bool NameIsFree(Dos& dos, std::string_view name) {
  DosHandle handle = -1;
  const DosStatus opened = dos.OpenRead(name, handle);
  if (opened == kDosOk) dos.Close(handle);
  return opened == kDosFileNotFound;
}

FileAccess ProbeFile(Dos& dos, std::string_view name) {
  DosHandle handle = -1;
  const DosStatus opened = dos.Open(name, handle);
  if (opened == kDosOk) {
    dos.Close(handle);
    return FileAccess::kWritable;
  }
  if (IsNoSuchFile(opened.code)) return FileAccess::kMissing;
  if (dos.OpenRead(name, handle) == kDosOk) {
    dos.Close(handle);
    return FileAccess::kReadOnly;
  }
  return FileAccess::kRefused;
}

}  // namespace pc
