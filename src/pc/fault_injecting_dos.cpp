/*
 * Forwards DOS calls to a wrapped inner Dos and makes chosen ones fail, picked beforehand by call
 * count or by file name. A call that can be failed asks Match, which counts it and looks for a
 * fault; Fail turns that fault into a result code, and otherwise the inner result goes out through
 * Leave. Handles are tied to their names on opening, so that reads, writes and closes can match
 * faults planned by name. Several calls are also logged in order, before any fault is looked up.
 * Queries such as FileSize go straight through, uncounted.
 */
#include "pc/fault_injecting_dos.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "pc/dos_path.h"

// An injected critical error calls the critical-error handler with its code
// and then fails the call as the host file services fail after a critical
// error: a read with 100, a write with 101, every other call with 5.

namespace pc {

namespace {

// The enum value is the call's slot in counts_, which therefore needs one for each value used
// here.
int Index(DosCall call) { return static_cast<int>(call); }

// The spelling names are compared in; a name that cannot be parsed is kept
// as given in upper case, so that it still matches itself.
std::string Canonical(std::string_view name) {
  std::optional<std::string> canonical = CanonicalDosName(name);
  return canonical ? *canonical : UpperDos(name);
}

// Only Write handles a short write. In any other call Fail would take it for a critical error, so
// it is refused when planned.
void CheckFault(DosCall call, const DosFault& fault) {
  if (fault.kind == DosFault::Kind::kShortWrite && call != DosCall::kWrite)
    throw std::invalid_argument("a short write fault is for write calls only");
}

}  // namespace

// The inner Dos is held by reference and must outlive this object, whose destructor still calls
// it. The handler captures this, so the object must stay at its address.
FaultInjectingDos::FaultInjectingDos(Dos& inner) : inner_(inner) {
  // Critical errors of the inner Dos reach the handler installed on this one.
  innerHandler_ = inner_.SetCriticalHandler([this](std::uint8_t code) { RaiseCritical(code); });
}

// Without putting the former handler back, the inner Dos would keep one that points to a destroyed
// object.
FaultInjectingDos::~FaultInjectingDos() { inner_.SetCriticalHandler(std::move(innerHandler_)); }

// Counts from now, not from the start: with 3 writes already counted, n = 2 is stored as 5 and
// hits the second write from here.
void FaultInjectingDos::FailNth(DosCall call, int n, DosFault fault) {
  CheckFault(call, fault);
  if (n < 1) throw std::invalid_argument("calls are counted from 1");
  nthFaults_.push_back({call, counts_[Index(call)] + n, fault});
}

// Unlike an nth fault, this one stays and fires at every match until ClearFaults.
void FaultInjectingDos::FailOnName(DosCall call, std::string dosName, DosFault fault) {
  CheckFault(call, fault);
  nameFaults_.push_back({call, Canonical(dosName), fault});
}

// The counts and the log are kept, so a later FailNth goes on from the calls already made.
void FaultInjectingDos::ClearFaults() {
  nthFaults_.clear();
  nameFaults_.clear();
}

// Failed calls are included. Open and OpenRead share one count, as do Create and CreateNew, and
// Commit and CommitFolder.
int FaultInjectingDos::CallCount(DosCall call) const { return counts_[Index(call)]; }

int FaultInjectingDos::TotalCalls() const { return std::accumulate(counts_.begin(), counts_.end(), 0); }

// Must run just once per call, as it raises the count even when nothing matches. An nth fault goes
// before a name fault.
const DosFault* FaultInjectingDos::Match(DosCall call, const std::string& name) {
  int count = ++counts_[Index(call)];
  auto nth = std::find_if(nthFaults_.begin(), nthFaults_.end(),
                          [&](const NthFault& f) { return f.call == call && f.atCount == count; });
  if (nth != nthFaults_.end()) {
    // Copied out first, since erasing the entry would leave the returned pointer dangling.
    firedNth_ = nth->fault;  // fires once
    nthFaults_.erase(nth);
    return &*firedNth_;
  }
  // NameOf gives an empty name for an unknown handle; such a call can be failed by count only.
  if (name.empty()) return nullptr;
  for (const NameFault& f : nameFaults_)
    if (f.call == call && f.name == name) return &f.fault;
  return nullptr;
}

int FaultInjectingDos::Fail(DosCall call, const DosFault& fault) {
  // A plain code fault fails the call without raising a critical error.
  if (fault.kind == DosFault::Kind::kCode) return Leave(fault.code);
  RaiseCritical(fault.criticalCode);
  if (call == DosCall::kRead) return Leave(kDosReadFailed);
  if (call == DosCall::kWrite) return Leave(kDosWriteFailed);
  return Leave(kDosAccessDenied);
}

// Empty for a handle that was not opened through this object or is already closed.
std::string FaultInjectingDos::NameOf(DosHandle handle) const {
  auto at = handleNames_.find(handle);
  return at == handleNames_.end() ? std::string() : at->second;
}

int FaultInjectingDos::Open(std::string_view name, DosHandle& handle) {
  return OpenNamed(DosCall::kOpen, &Dos::Open, name, handle);
}

int FaultInjectingDos::OpenRead(std::string_view name, DosHandle& handle) {
  return OpenNamed(DosCall::kOpen, &Dos::OpenRead, name, handle);
}

int FaultInjectingDos::Create(std::string_view name, DosHandle& handle) {
  log_.push_back({"Create", Canonical(name)});
  return OpenNamed(DosCall::kCreate, &Dos::Create, name, handle);
}

int FaultInjectingDos::CreateNew(std::string_view name, DosHandle& handle) {
  log_.push_back({"CreateNew", Canonical(name)});
  return OpenNamed(DosCall::kCreate, &Dos::CreateNew, name, handle);
}

// On a fault the inner Dos is not called, so no file is opened or created, and the handle is set
// to -1.
int FaultInjectingDos::OpenNamed(DosCall call, OpenCall open, std::string_view name, DosHandle& handle) {
  std::string canonical = Canonical(name);
  if (const DosFault* fault = Match(call, canonical)) {
    handle = -1;
    return Fail(call, *fault);
  }
  int result = (inner_.*open)(name, handle);
  // Assigning replaces any older name when a handle number is used again.
  if (result == kDosOk) handleNames_[handle] = canonical;
  return Leave(result);
}

int FaultInjectingDos::Read(DosHandle handle, void* buffer, std::uint16_t count, std::uint16_t& got) {
  if (const DosFault* fault = Match(DosCall::kRead, NameOf(handle))) {
    got = 0;
    return Fail(DosCall::kRead, *fault);
  }
  return Leave(inner_.Read(handle, buffer, count, got));
}

int FaultInjectingDos::Write(DosHandle handle, const void* buffer, std::uint16_t count,
                             std::uint16_t& written) {
  log_.push_back({"Write", NameOf(handle)});
  if (const DosFault* fault = Match(DosCall::kWrite, NameOf(handle))) {
    if (fault->kind == DosFault::Kind::kShortWrite) {
      // Part of the data really goes out, and the call says nothing more.
      // Nothing at all is not passed on: writing no bytes cuts the file.
      std::uint16_t part = std::min(count, fault->bytesWritten);
      if (part == 0 && count > 0) {
        written = 0;
        return Leave(kDosOk);
      }
      // With 100 bytes planned, a write of 3200 passes on 100, which WriteAll reports as
      // kDosWriteFailed. A planned size of count or more lets the whole write through.
      return Leave(inner_.Write(handle, buffer, part, written));
    }
    written = 0;
    return Fail(DosCall::kWrite, *fault);
  }
  return Leave(inner_.Write(handle, buffer, count, written));
}

int FaultInjectingDos::Close(DosHandle handle) {
  // Taken before the entry is erased below, as the log and Match need it.
  std::string name = NameOf(handle);
  log_.push_back({"Close", name});
  const DosFault* fault = Match(DosCall::kClose, name);
  // A failed close still gives the handle up, as DOS does: the program
  // cannot close it again, and nothing stays open behind its back.
  int result = inner_.Close(handle);
  handleNames_.erase(handle);
  // An invalid handle reports its own error rather than the planned one.
  if (fault != nullptr && result != kDosInvalidHandle) return Fail(DosCall::kClose, *fault);
  return Leave(result);
}

int FaultInjectingDos::Erase(std::string_view name) {
  log_.push_back({"Erase", Canonical(name)});
  if (const DosFault* fault = Match(DosCall::kErase, Canonical(name))) return Fail(DosCall::kErase, *fault);
  return Leave(inner_.Erase(name));
}

int FaultInjectingDos::MakeDirectory(std::string_view name) {
  if (const DosFault* fault = Match(DosCall::kMakeDirectory, Canonical(name)))
    return Fail(DosCall::kMakeDirectory, *fault);
  return Leave(inner_.MakeDirectory(name));
}

int FaultInjectingDos::Rename(std::string_view from, std::string_view to) {
  // A name fault on either name applies; nth faults count the call once.
  std::string source = Canonical(from);
  std::string target = Canonical(to);
  log_.push_back({"Rename", source + " > " + target});
  // Match sees only the source, because a second call would count the rename twice; the target is
  // compared by hand, and only if the source gave no fault.
  const DosFault* fault = Match(DosCall::kRename, source);
  if (fault == nullptr)
    for (const NameFault& f : nameFaults_)
      if (f.call == DosCall::kRename && f.name == target) fault = &f.fault;
  if (fault != nullptr) return Fail(DosCall::kRename, *fault);
  return Leave(inner_.Rename(from, to));
}

int FaultInjectingDos::FileSize(DosHandle handle, std::int32_t& size) {
  return Leave(inner_.FileSize(handle, size));
}

int FaultInjectingDos::GetStamp(DosHandle handle, DosStamp& stamp) {
  return Leave(inner_.GetStamp(handle, stamp));
}

int FaultInjectingDos::SetStamp(DosHandle handle, DosStamp stamp) {
  // A fault leaves the file's stamp as it was, since the inner call is skipped.
  if (const DosFault* fault = Match(DosCall::kSetStamp, NameOf(handle))) return Fail(DosCall::kSetStamp, *fault);
  return Leave(inner_.SetStamp(handle, stamp));
}

int FaultInjectingDos::IsDevice(DosHandle handle, bool& device) {
  return Leave(inner_.IsDevice(handle, device));
}

int FaultInjectingDos::CurrentDirectory(char drive, std::string& directory) {
  return Leave(inner_.CurrentDirectory(drive, directory));
}

int FaultInjectingDos::ListFiles(std::string_view directory, std::vector<std::string>& names) {
  return Leave(inner_.ListFiles(directory, names));
}

// There is no result code to fail with, so the call is only logged.
void FaultInjectingDos::DiskReset() {
  log_.push_back({"DiskReset", ""});
  inner_.DiskReset();
}

int FaultInjectingDos::Commit(DosHandle handle) {
  log_.push_back({"Commit", NameOf(handle)});
  if (const DosFault* fault = Match(DosCall::kCommit, NameOf(handle))) return Fail(DosCall::kCommit, *fault);
  return Leave(inner_.Commit(handle));
}

int FaultInjectingDos::CommitFolder(std::string_view name) {
  log_.push_back({"CommitFolder", Canonical(name)});
  // Counted together with Commit: after one file commit, the folder commit is number 2, so FailNth
  // with n = 2 set beforehand hits the folder.
  if (const DosFault* fault = Match(DosCall::kCommit, Canonical(name))) return Fail(DosCall::kCommit, *fault);
  return Leave(inner_.CommitFolder(name));
}

int FaultInjectingDos::TakeAttributes(DosHandle handle, std::string_view like) {
  return Leave(inner_.TakeAttributes(handle, like));
}

int FaultInjectingDos::LinkCount(DosHandle handle, int& links) { return Leave(inner_.LinkCount(handle, links)); }

// A critical fault comes back as kDosAccessDenied. To imitate a host without links, plan a kCode
// fault with kDosInvalidFunction, the code on which KeepBackup turns to copying.
int FaultInjectingDos::Link(std::string_view existing, std::string_view newName) {
  // A name fault on either name applies, as for Rename.
  std::string source = Canonical(existing);
  std::string target = Canonical(newName);
  log_.push_back({"Link", source + " > " + target});
  const DosFault* fault = Match(DosCall::kLink, source);
  if (fault == nullptr)
    for (const NameFault& f : nameFaults_)
      if (f.call == DosCall::kLink && f.name == target) fault = &f.fault;
  if (fault != nullptr) return Fail(DosCall::kLink, *fault);
  return Leave(inner_.Link(existing, newName));
}

// The lock handle is not entered in handleNames_, so NameOf does not learn its name from here.
int FaultInjectingDos::LockFile(std::string_view name, DosLockMode mode, DosHandle& lock) {
  return Leave(inner_.LockFile(name, mode, lock));
}

int FaultInjectingDos::Unlock(DosHandle lock) { return Leave(inner_.Unlock(lock)); }

int FaultInjectingDos::FileState(std::string_view name, DosFileState& state) {
  return Leave(inner_.FileState(name, state));
}

}  // namespace pc
