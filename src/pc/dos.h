// DOS file services as the program sees them: handles, result codes, stamps.
//
// Errors are reported one way: every call returns a DosStatus, which holds
// the call's result code and the critical error (interrupt 24h) the call
// raised, if any. A critical error is always answered "ignore", so the call
// then fails as DOS fails it: a read with 100, a write with 101, any other
// call with 5. A call that succeeds can still carry a critical error it met
// on the way (a flush of another handle's writes, say).
// Nothing is left pending for a later call: whoever makes a call reads its
// status, and work made of many calls (pc/files/dos_files.h) passes on the
// critical errors its calls raised in its own result.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// I/O result codes: 0, a DOS error code, or the run time's read/write failures.
enum DosResult : int {
  kDosOk = 0,
  kDosInvalidFunction = 1,  // the host cannot do what was asked (a link where it has none)
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosLockViolation = 33,  // another run holds a lock that conflicts
  kDosFileExists = 80,  // CreateNew on a name that a file has
  kDosReadFailed = 100,
  kDosWriteFailed = 101,
};

// Critical-error codes as DOS passes them to the critical-error handler.
enum CriticalCode : std::uint8_t {
  kCriticalWriteProtected = 0x00,
  kCriticalNotReady = 0x02,
  kCriticalGeneralFailure = 0x0C,
};

// Whether a critical error was raised, and which (0 is a code of its own:
// a write-protected disk).
struct DosCritical {
  bool raised = false;
  std::uint8_t code = 0;
  explicit operator bool() const { return raised; }
  // Takes in the critical error of a later call: of several, the last one
  // raised is the one kept.
  void Add(DosCritical later) {
    if (later.raised) *this = later;
  }
  friend bool operator==(const DosCritical&, const DosCritical&) = default;
};

inline DosCritical RaisedCritical(std::uint8_t code) { return {true, code}; }

// What a call returns: its result code and the critical error it raised.
// It compares with a result code by its code alone, so that
// `status != kDosOk` reads as the code's test; ok() also wants no critical error.
struct DosStatus {
  int code = kDosOk;
  DosCritical critical;

  DosStatus() = default;
  DosStatus(int resultCode) : code(resultCode) {}  // NOLINT: a plain code is a status without a critical error
  DosStatus(int resultCode, DosCritical raised) : code(resultCode), critical(raised) {}

  bool ok() const { return code == kDosOk && !critical; }
  friend bool operator==(const DosStatus& status, int resultCode) { return status.code == resultCode; }
};

// The status with a critical error met earlier in the same work, unless
// the status carries a later one of its own.
inline DosStatus AfterCritical(DosCritical earlier, DosStatus status) {
  earlier.Add(status.critical);
  status.critical = earlier;
  return status;
}

// "5" or "101, critical 0Ch", for test failures and diagnostics.
std::ostream& operator<<(std::ostream& out, const DosStatus& status);

using DosHandle = int;

// Shared locks of a file or directory go together; an exclusive one goes alone.
enum class DosLockMode { kShared, kExclusive };

// What tells whether a file changed since it was last seen: its size, its
// modification time to the nanosecond, and its identity (a file renamed
// into the name's place is another file, whatever its size and time).
struct DosFileState {
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const DosFileState&, const DosFileState&) = default;
};

// DOS packed date (bits 15-9 year-1980, 8-5 month, 4-0 day) and time
// (bits 15-11 hour, 10-5 minute, 4-0 seconds/2).
struct DosStamp {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
  friend bool operator==(const DosStamp&, const DosStamp&) = default;
};

// Every call returns its DosStatus (see the top of this file). Names are
// DOS names: backslashes, optional drive letter, one case.
class Dos {
 public:
  virtual ~Dos() = default;

  // Opens an existing file for reading and writing (access mode 2).
  virtual DosStatus Open(std::string_view name, DosHandle& handle) = 0;
  // Opens an existing file for reading only (access mode 0): a read-only
  // file opens too, and a write through the handle fails with 5.
  virtual DosStatus OpenRead(std::string_view name, DosHandle& handle) = 0;
  // Creates a file, emptying one that exists.
  virtual DosStatus Create(std::string_view name, DosHandle& handle) = 0;
  // Creates a file only when no file has the name (function 5Bh); fails
  // with 80 when one has, never opening or emptying it.
  virtual DosStatus CreateNew(std::string_view name, DosHandle& handle) = 0;
  // Reads up to count bytes; got is 0 at end of file and on failure.
  virtual DosStatus Read(DosHandle handle, void* buffer, std::uint16_t count,
                   std::uint16_t& got) = 0;
  // Writes count bytes; a full disk shows as written < count with result 0.
  virtual DosStatus Write(DosHandle handle, const void* buffer, std::uint16_t count,
                    std::uint16_t& written) = 0;
  virtual DosStatus Close(DosHandle handle) = 0;
  virtual DosStatus Erase(std::string_view name) = 0;
  // Renames a file; an existing file of the new name is replaced at once,
  // so the new name always names either the old file or the renamed one.
  // Where the new name is a host link to a file, the link stays and the
  // file it leads to is the one replaced.
  virtual DosStatus Rename(std::string_view from, std::string_view to) = 0;
  virtual DosStatus FileSize(DosHandle handle, std::int32_t& size) = 0;
  virtual DosStatus GetStamp(DosHandle handle, DosStamp& stamp) = 0;
  virtual DosStatus SetStamp(DosHandle handle, DosStamp stamp) = 0;
  // Device information: true when the handle is a character device (bit 7).
  virtual DosStatus IsDevice(DosHandle handle, bool& device) = 0;
  // Current directory of a drive (letter A-Z, or 0 for the current drive),
  // as "C:\" for the root or "C:\DIR\SUB" below it.
  virtual DosStatus CurrentDirectory(char drive, std::string& directory) = 0;
  // The names of the plain files in a directory ("\BOOTFLIP\", "\"), upper
  // case and sorted, as find-first and find-next (functions 4Eh, 4Fh) list
  // them for *.*; path not found when there is no such directory.
  virtual DosStatus ListFiles(std::string_view directory, std::vector<std::string>& names) = 0;
  // Writes every buffer to the disk (function 0Dh). It comes just before a
  // restart, which nothing it meets could stop: it reports nothing.
  virtual void DiskReset() = 0;
  // Makes a folder (function 39h): 3 when the folder it goes in is not
  // there, 5 when the name is taken or cannot be made.
  virtual DosStatus MakeDirectory(std::string_view name) = 0;
  // Locks an existing file or directory ("\\DIR\\" and "\\" name directories)
  // against other runs: every process,
  // and every Dos object, is a run of its own. Never waits: while another
  // run holds a lock that conflicts, fails with kDosLockViolation. The lock
  // lasts until Unlock, and ends with the program however it ends (on the
  // host the kernel drops it when the process dies, a kill included).
  virtual DosStatus LockFile(std::string_view name, DosLockMode mode, DosHandle& lock) = 0;
  virtual DosStatus Unlock(DosHandle lock) = 0;
  // The state of a file by name (file not found when there is none).
  virtual DosStatus FileState(std::string_view name, DosFileState& state) = 0;

  // Host file services beyond DOS's own, for replacing files safely.
  // Forces the file's data, and what reading it back needs, to the disk
  // (function 68h).
  virtual DosStatus Commit(DosHandle handle) = 0;
  // Forces the folder that holds the name to the disk, so that the names
  // made, renamed and erased in it last survive a power cut.
  virtual DosStatus CommitFolder(std::string_view name) = 0;
  // Gives the open file the host mode, owner and group of the named file,
  // as far as the process may set them (an owner only root may give is
  // left as it is).
  virtual DosStatus TakeAttributes(DosHandle handle, std::string_view like) = 0;
  // How many names (hard links) the open file has.
  virtual DosStatus LinkCount(DosHandle handle, int& links) = 0;
  // Gives an existing file a second name, without copying its data; 80
  // when a file has the new name, 1 where the host cannot. A host link is
  // followed: the name is for the file it leads to.
  virtual DosStatus Link(std::string_view existing, std::string_view newName) = 0;
};

}  // namespace pc
