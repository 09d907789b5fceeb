// DOS file services as the program sees them: handles, result codes, stamps,
// and the critical-error hook that stands in for interrupt 24h.
#pragma once

#include <cstdint>
#include <functional>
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

// Called inside a failing DOS call with the critical-error code; the call
// then fails as DOS fails a call whose critical error was answered "ignore".
using CriticalHandler = std::function<void(std::uint8_t code)>;

// Every call returns its result code and also leaves it as the pending I/O
// result, which TakeIoResult reads and clears (the run time's IOResult).
// Names are DOS names: backslashes, optional drive letter, one case.
class Dos {
 public:
  virtual ~Dos() = default;

  // Opens an existing file for reading and writing (access mode 2).
  virtual int Open(std::string_view name, DosHandle& handle) = 0;
  // Opens an existing file for reading only (access mode 0): a read-only
  // file opens too, and a write through the handle fails with 5.
  virtual int OpenRead(std::string_view name, DosHandle& handle) = 0;
  // Creates a file, emptying one that exists.
  virtual int Create(std::string_view name, DosHandle& handle) = 0;
  // Creates a file only when no file has the name (function 5Bh); fails
  // with 80 when one has, never opening or emptying it.
  virtual int CreateNew(std::string_view name, DosHandle& handle) = 0;
  // Reads up to count bytes; got is 0 at end of file and on failure.
  virtual int Read(DosHandle handle, void* buffer, std::uint16_t count,
                   std::uint16_t& got) = 0;
  // Writes count bytes; a full disk shows as written < count with result 0.
  virtual int Write(DosHandle handle, const void* buffer, std::uint16_t count,
                    std::uint16_t& written) = 0;
  virtual int Close(DosHandle handle) = 0;
  virtual int Erase(std::string_view name) = 0;
  // Renames a file; an existing file of the new name is replaced at once,
  // so the new name always names either the old file or the renamed one.
  virtual int Rename(std::string_view from, std::string_view to) = 0;
  virtual int FileSize(DosHandle handle, std::int32_t& size) = 0;
  virtual int GetStamp(DosHandle handle, DosStamp& stamp) = 0;
  virtual int SetStamp(DosHandle handle, DosStamp stamp) = 0;
  // Device information: true when the handle is a character device (bit 7).
  virtual int IsDevice(DosHandle handle, bool& device) = 0;
  // Current directory of a drive (letter A-Z, or 0 for the current drive),
  // as "C:\" for the root or "C:\DIR\SUB" below it.
  virtual int CurrentDirectory(char drive, std::string& directory) = 0;
  // The names of the plain files in a directory ("\BOOTFLIP\", "\"), upper
  // case and sorted, as find-first and find-next (functions 4Eh, 4Fh) list
  // them for *.*; path not found when there is no such directory.
  virtual int ListFiles(std::string_view directory, std::vector<std::string>& names) = 0;
  // Writes every buffer to the disk (function 0Dh).
  virtual void DiskReset() = 0;
  // Makes a folder (function 39h): 3 when the folder it goes in is not
  // there, 5 when the name is taken or cannot be made.
  virtual int MakeDirectory(std::string_view name) = 0;
  // Locks an existing file or directory ("\\DIR\\" and "\\" name directories)
  // against other runs: every process,
  // and every Dos object, is a run of its own. Never waits: while another
  // run holds a lock that conflicts, fails with kDosLockViolation. The lock
  // lasts until Unlock, and ends with the program however it ends (on the
  // host the kernel drops it when the process dies, a kill included).
  virtual int LockFile(std::string_view name, DosLockMode mode, DosHandle& lock) = 0;
  virtual int Unlock(DosHandle lock) = 0;
  // The state of a file by name (file not found when there is none).
  virtual int FileState(std::string_view name, DosFileState& state) = 0;

  // Host file services beyond DOS's own, for replacing files safely.
  // Forces the file's data, and what reading it back needs, to the disk
  // (function 68h).
  virtual int Commit(DosHandle handle) = 0;
  // Forces the folder that holds the name to the disk, so that the names
  // made, renamed and erased in it last survive a power cut.
  virtual int CommitFolder(std::string_view name) = 0;
  // Gives the open file the host mode, owner and group of the named file,
  // as far as the process may set them (an owner only root may give is
  // left as it is).
  virtual int TakeAttributes(DosHandle handle, std::string_view like) = 0;
  // How many names (hard links) the open file has.
  virtual int LinkCount(DosHandle handle, int& links) = 0;
  // Gives an existing file a second name, without copying its data; 80
  // when a file has the new name, 1 where the host cannot.
  virtual int Link(std::string_view existing, std::string_view newName) = 0;

  // Reads and clears the pending I/O result.
  int TakeIoResult() {
    int result = ioResult_;
    ioResult_ = kDosOk;
    return result;
  }
  // Installs the critical-error handler and returns the one it replaces
  // (the vector get/set pair of functions 35h and 25h).
  CriticalHandler SetCriticalHandler(CriticalHandler handler) {
    std::swap(handler, criticalHandler_);
    return handler;
  }

 protected:
  // Implementations call these to leave a result and to raise a critical error.
  int Leave(int result) {
    ioResult_ = result;
    return result;
  }
  void RaiseCritical(std::uint8_t code) {
    if (criticalHandler_) criticalHandler_(code);
  }

 private:
  int ioResult_ = kDosOk;
  CriticalHandler criticalHandler_;
};

}  // namespace pc
