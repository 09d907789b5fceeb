// Whole-file work on top of the DOS calls, the one place where a file is
// replaced. Replacing a file safely: the new content goes to a scratch file
// in the target's folder (scratch_files.h) with the target's host mode and
// owner, is forced to the disk, and is then renamed over the target, whose
// folder is forced to the disk after it; so the target is always either its
// old self or its new self, never cut short, even after a power cut. The
// old file can first become a backup: a second name for its data where the
// host has links (no copy; it keeps its date and time), else a stamped copy.
// A file with more than one name that gets a backup is written over in
// place instead, so that every name shows the new content; the backup is
// then a copy, made first. Copies that keep their source's date and time.
// Reading a whole file into memory.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace pc {

// True for the result of a call on a file or folder that is not there.
inline bool IsNoSuchFile(int code) { return code == kDosFileNotFound || code == kDosPathNotFound; }

// How a whole-file operation ended: done, or the step that failed with the
// failed call's result code (101 for a short write), and the last critical
// error any of its calls raised, the writer's included (an operation that
// is done can have met one: in a call whose failure changes nothing). On
// any failure the scratch files are erased and the target and its backup
// left as they were.
struct FileResult {
  enum class Step {
    kNone,          // done
    kOpenSource,    // the file to copy could not be opened
    kTargetRefused, // the target is there but cannot be opened to be replaced
    kCreate,        // no scratch file could be created
    kWrite,         // the content could not be written (reading a copy's source included)
    kCommit,        // the content could not be forced to the disk
    kClose,         // closing the scratch file failed
    kBackup,        // the old file's backup could not be made
    kBackupRename,  // the backup could not take its name
    kRename,        // the scratch file could not take the target's name
  };
  FileResult() = default;
  FileResult(Step failed, int failedCode, DosCritical met = {}) : step(failed), code(failedCode), critical(met) {}

  Step step = Step::kNone;
  int code = kDosOk;
  DosCritical critical;
  // A file of several names written in place whose writing failed: it
  // holds a part of the new content, its backup the old.
  bool cutShort = false;
  bool Done() const { return step == Step::kNone; }
};

// Writes the content into the open scratch file: 0 or the failing call's
// status (a writer that reports its own failures may give a bare code).
using ContentWriter = std::function<DosStatus(DosHandle file)>;

// Replaces target with what writer produces. With a backup name, an
// existing target becomes the backup (replacing a former one) just before
// the new content takes its name. A file of several names with a backup is
// written in place: a failure while writing (a full disk, say) leaves it
// cut short, the backup holding its old content whole.
FileResult ReplaceFile(Dos& dos, std::string_view target, const ContentWriter& writer, std::string_view backup = {});

// Replaces target with a copy of source that has source's date and time,
// and the mode and owner of the file it replaces (of source when none).
FileResult CopyFileStamped(Dos& dos, std::string_view source, std::string_view target);

// Writes all bytes: 0, the failing call's status, or 101 when fewer bytes
// were written.
DosStatus WriteAll(Dos& dos, DosHandle handle, const void* bytes, std::size_t count);

struct FileRead {
  int opened = kDosOk;  // the open's result code; nothing was read unless 0
  int read = kDosOk;    // the first failing read's code, else 0
  std::string bytes;    // what was read (before any failure), at most the limit
  DosCritical critical;  // the last one the open, the reads and the close raised
  bool Done() const { return opened == kDosOk && read == kDosOk; }
};

// Opens the file for reading only (a read-only file too) and reads at most limit bytes;
// a limit one past the expected size shows a longer file as such.
FileRead ReadWholeFile(Dos& dos, std::string_view name, std::size_t limit = std::numeric_limits<std::size_t>::max());

// True when no file has the name, so that renaming to it replaces nothing:
// opening it reports file not found. A file that cannot be opened (a
// folder, say) is there all the same. Critical errors are not told: the
// name is then not free.
bool NameIsFree(Dos& dos, std::string_view name);

// What a program that is to replace a file finds there.
enum class FileAccess {
  kWritable,  // opens for reading and writing
  kMissing,   // no such file (or folder on the way)
  kReadOnly,  // opens for reading only: the read-only attribute
  kRefused,   // there, but opens neither way (a folder, a failing disk)
};
FileAccess ProbeFile(Dos& dos, std::string_view name);

}  // namespace pc
