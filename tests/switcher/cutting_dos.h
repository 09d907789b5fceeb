// A Dos for tests that stands for a run cut off (killed, powered off): it
// passes calls on to another Dos and, at a chosen call, ends the process at
// once instead (_exit with kCutStatus), so that neither that call nor
// anything held in buffers reaches the disk. Cut runs therefore run in a
// child process (RunInChild). It also logs every call with whether the
// machine held the signals at that moment.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/virtual/virtual_pc.h"

namespace switcher::testing {

inline constexpr int kCutStatus = 77;

// Runs f in a child process; its exit status (128 + signal when killed).
int RunInChild(const std::function<void()>& f);

struct LoggedCall {
  std::string call;  // "Create", "Rename"...
  std::string name;  // the DOS name for named calls, the handle's for the others
  bool signalsHeld;
};

class CuttingDos : public pc::Dos {
 public:
  CuttingDos(pc::Dos& inner, const pc::VirtualMachine& machine) : inner_(inner), machine_(machine) {}

  // The process ends at call n (1-based, counted from now); 0: never.
  void CutAt(int n) { cutAt_ = n == 0 ? 0 : static_cast<int>(log.size()) + n; }
  // The PC of the virtual PC with this Dos.
  pc::Pc Pc(pc::VirtualPc& vpc) { return {*this, vpc.clock, vpc.keyboard, vpc.video, vpc.speaker, vpc.machine}; }

  std::vector<LoggedCall> log;

  pc::DosStatus Open(std::string_view name, pc::DosHandle& handle) override;
  pc::DosStatus OpenRead(std::string_view name, pc::DosHandle& handle) override;
  pc::DosStatus Create(std::string_view name, pc::DosHandle& handle) override;
  pc::DosStatus CreateNew(std::string_view name, pc::DosHandle& handle) override;
  pc::DosStatus Read(pc::DosHandle handle, void* buffer, std::uint16_t count, std::uint16_t& got) override;
  pc::DosStatus Write(pc::DosHandle handle, const void* buffer, std::uint16_t count, std::uint16_t& written) override;
  pc::DosStatus Close(pc::DosHandle handle) override;
  pc::DosStatus Erase(std::string_view name) override;
  pc::DosStatus Rename(std::string_view from, std::string_view to) override;
  pc::DosStatus FileSize(pc::DosHandle handle, std::int32_t& size) override;
  pc::DosStatus GetStamp(pc::DosHandle handle, pc::DosStamp& stamp) override;
  pc::DosStatus SetStamp(pc::DosHandle handle, pc::DosStamp stamp) override;
  pc::DosStatus IsDevice(pc::DosHandle handle, bool& device) override;
  pc::DosStatus CurrentDirectory(char drive, std::string& directory) override;
  pc::DosStatus ListFiles(std::string_view directory, std::vector<std::string>& names) override;
  void DiskReset() override;
  pc::DosStatus MakeDirectory(std::string_view name) override;
  // Locks and file states are passed on without a log entry: they write nothing.
  pc::DosStatus LockFile(std::string_view name, pc::DosLockMode mode, pc::DosHandle& lock) override {
    return inner_.LockFile(name, mode, lock);
  }
  pc::DosStatus Unlock(pc::DosHandle lock) override { return inner_.Unlock(lock); }
  pc::DosStatus FileState(std::string_view name, pc::DosFileState& state) override {
    return inner_.FileState(name, state);
  }
  pc::DosStatus Commit(pc::DosHandle handle) override;
  pc::DosStatus CommitFolder(std::string_view name) override;
  pc::DosStatus TakeAttributes(pc::DosHandle handle, std::string_view like) override;
  pc::DosStatus LinkCount(pc::DosHandle handle, int& links) override;
  pc::DosStatus Link(std::string_view existing, std::string_view newName) override;

 private:
  // Logs the call, or ends the process when it is the one to cut at.
  void Enter(const char* call, std::string name);
  std::string NameOf(pc::DosHandle handle) const;

  pc::Dos& inner_;
  const pc::VirtualMachine& machine_;
  int cutAt_ = 0;
  std::map<pc::DosHandle, std::string> handles_;
};

}  // namespace switcher::testing
