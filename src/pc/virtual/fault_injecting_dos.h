// A Dos that passes every call to another and makes chosen calls fail:
// the nth call of a kind, or the calls on a given name, fail with a DOS
// code, a critical error, or (for writes) a short write.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos.h"

namespace pc {

// kCommit: Commit and CommitFolder; kLink: Link. Passed on as they are,
// never counted, logged or failed: FileSize, GetStamp, IsDevice,
// TakeAttributes, LinkCount.
enum class DosCall { kOpen, kCreate, kRead, kWrite, kClose, kRename, kErase, kSetStamp, kMakeDirectory, kCommit,
                     kLink };
inline constexpr int kDosCallKinds = 11;

// One call in the order the calls were made: its kind and the DOS name it
// was on (for handle calls the name the handle was opened by; for Rename
// and Link the first name, then " > " and the second).
struct LoggedDosCall {
  std::string call;  // "Write", "Commit", "CommitFolder", "Rename"...
  std::string name;
};

struct DosFault {
  enum class Kind { kCode, kCritical, kShortWrite } kind = Kind::kCode;
  int code = kDosAccessDenied;          // kCode: the result of the failed call
  std::uint8_t criticalCode = kCriticalGeneralFailure;  // kCritical
  std::uint16_t bytesWritten = 0;       // kShortWrite: how many bytes get through
};

class FaultInjectingDos : public Dos {
 public:
  explicit FaultInjectingDos(Dos& inner);
  FaultInjectingDos(const FaultInjectingDos&) = delete;
  FaultInjectingDos& operator=(const FaultInjectingDos&) = delete;

  // The nth call (1-based, counted from now) of this kind fails once. A
  // short write is for kWrite only (std::invalid_argument otherwise).
  void FailNth(DosCall call, int n, DosFault fault);
  // Every call of this kind on this DOS name (matched case-insensitively,
  // ignoring a drive letter) fails; for handle calls, the name it was opened by.
  void FailOnName(DosCall call, std::string dosName, DosFault fault);
  void ClearFaults();
  // Calls of a kind made so far (failed ones included).
  int CallCount(DosCall call) const;
  int TotalCalls() const;
  // The writes, commits, renames, links, creates, closes and erases made so far.
  const std::vector<LoggedDosCall>& Log() const { return log_; }

  DosStatus Open(std::string_view name, DosHandle& handle) override;
  DosStatus OpenRead(std::string_view name, DosHandle& handle) override;  // counted as kOpen
  DosStatus Create(std::string_view name, DosHandle& handle) override;
  DosStatus CreateNew(std::string_view name, DosHandle& handle) override;  // counted as kCreate
  DosStatus Read(DosHandle handle, void* buffer, std::uint16_t count, std::uint16_t& got) override;
  DosStatus Write(DosHandle handle, const void* buffer, std::uint16_t count,
            std::uint16_t& written) override;
  DosStatus Close(DosHandle handle) override;
  DosStatus Erase(std::string_view name) override;
  DosStatus Rename(std::string_view from, std::string_view to) override;
  DosStatus FileSize(DosHandle handle, std::int32_t& size) override;
  DosStatus GetStamp(DosHandle handle, DosStamp& stamp) override;
  DosStatus SetStamp(DosHandle handle, DosStamp stamp) override;
  DosStatus IsDevice(DosHandle handle, bool& device) override;
  DosStatus CurrentDirectory(char drive, std::string& directory) override;
  DosStatus ListFiles(std::string_view directory, std::vector<std::string>& names) override;
  void DiskReset() override;
  DosStatus MakeDirectory(std::string_view name) override;
  DosStatus LockFile(std::string_view name, DosLockMode mode, DosHandle& lock) override;
  DosStatus Unlock(DosHandle lock) override;
  DosStatus FileState(std::string_view name, DosFileState& state) override;
  DosStatus Commit(DosHandle handle) override;
  DosStatus CommitFolder(std::string_view name) override;
  DosStatus TakeAttributes(DosHandle handle, std::string_view like) override;
  DosStatus LinkCount(DosHandle handle, int& links) override;
  DosStatus Link(std::string_view existing, std::string_view newName) override;

 private:
  // The fault this call meets, if any; counts the call.
  const DosFault* Match(DosCall call, const std::string& name);
  DosStatus Fail(DosCall call, const DosFault& fault);
  // Open and Create: the fault of the name, else the inner call, whose
  // handle then remembers the name.
  using OpenCall = DosStatus (Dos::*)(std::string_view, DosHandle&);
  DosStatus OpenNamed(DosCall call, OpenCall open, std::string_view name, DosHandle& handle);
  std::string NameOf(DosHandle handle) const;

  Dos& inner_;
  std::optional<DosFault> firedNth_;  // an nth fault taken off its list, being applied
  struct NthFault { DosCall call; int atCount; DosFault fault; };
  struct NameFault { DosCall call; std::string name; DosFault fault; };
  std::vector<NthFault> nthFaults_;
  std::vector<NameFault> nameFaults_;
  std::array<int, kDosCallKinds> counts_{};
  std::map<DosHandle, std::string> handleNames_;
  std::vector<LoggedDosCall> log_;
};

}  // namespace pc
