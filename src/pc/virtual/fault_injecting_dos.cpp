/*
 * Stands in front of another Dos and decides, call by call, whether to pass the call on or fail
 * it. Faults are set beforehand, by count or by name. The calls that can fail go through Match,
 * which counts the call and looks for its fault, and Fail turns a code or critical fault into the
 * status returned. Handle calls carry no name, so a successful open or create records one for its
 * handle, and Close drops it. Calls that are logged enter the log before their fault is looked up,
 * so failed ones stand there too.
 */
#include "pc/virtual/fault_injecting_dos.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "pc/names/dos_path.h"

// An injected critical error is returned with the code the host file
// services give a call after a critical error: a read 100, a write 101,
// every other call 5. What the inner Dos returns is passed on as it is.

namespace pc {

namespace {

// The value indexes counts_, so a kind added to DosCall needs kDosCallKinds raised with it.
int Index(DosCall call) { return static_cast<int>(call); }

// The spelling names are compared in; a name that cannot be parsed is kept
// as given in upper case, so that it still matches itself.
std::string Canonical(std::string_view name) {
  // Fault names and call names both come through here, which is why a plain == is enough wherever
  // they are compared.
  std::optional<std::string> canonical = CanonicalDosName(name);
  return canonical ? *canonical : UpperDos(name);
}

// Keeps short writes out of Fail, which would treat any kind other than kCode as a critical error.
void CheckFault(DosCall call, const DosFault& fault) {
  if (fault.kind == DosFault::Kind::kShortWrite && call != DosCall::kWrite)
    throw std::invalid_argument("a short write fault is for write calls only");
}

}  // namespace

FaultInjectingDos::FaultInjectingDos(Dos& inner) : inner_(inner) {}

void FaultInjectingDos::FailNth(DosCall call, int n, DosFault fault) {
  CheckFault(call, fault);
  if (n < 1) throw std::invalid_argument("calls are counted from 1");
  // Stored as an absolute count: with 3 writes already made, n = 2 gives 5, and the second write
  // from now brings the count to 5.
  nthFaults_.push_back({call, counts_[Index(call)] + n, fault});
}

void FaultInjectingDos::FailOnName(DosCall call, std::string dosName, DosFault fault) {
  CheckFault(call, fault);
  nameFaults_.push_back({call, Canonical(dosName), fault});
}

// Counts, log and handle names stay, so a later FailNth still counts on from the calls already
// made.
void FaultInjectingDos::ClearFaults() {
  nthFaults_.clear();
  nameFaults_.clear();
}

int FaultInjectingDos::CallCount(DosCall call) const { return counts_[Index(call)]; }

int FaultInjectingDos::TotalCalls() const { return std::accumulate(counts_.begin(), counts_.end(), 0); }

// An nth fault goes before a name fault on the same call. The result points into this object: it
// holds until another nth fault fires or the name faults change, so callers use it at once.
const DosFault* FaultInjectingDos::Match(DosCall call, const std::string& name) {
  int count = ++counts_[Index(call)];
  auto nth = std::find_if(nthFaults_.begin(), nthFaults_.end(),
                          [&](const NthFault& f) { return f.call == call && f.atCount == count; });
  if (nth != nthFaults_.end()) {
    // Copied out first, since erasing the entry would leave a pointer into the list dangling.
    firedNth_ = nth->fault;  // fires once
    nthFaults_.erase(nth);
    return &*firedNth_;
  }
  // An empty name means a handle with no recorded name; such calls can meet nth faults only.
  if (name.empty()) return nullptr;
  for (const NameFault& f : nameFaults_)
    if (f.call == call && f.name == name) return &f.fault;
  return nullptr;
}

DosStatus FaultInjectingDos::Fail(DosCall call, const DosFault& fault) {
  if (fault.kind == DosFault::Kind::kCode) return fault.code;
  const DosCritical critical = RaisedCritical(fault.criticalCode);
  if (call == DosCall::kRead) return {kDosReadFailed, critical};
  if (call == DosCall::kWrite) return {kDosWriteFailed, critical};
  return {kDosAccessDenied, critical};
}

std::string FaultInjectingDos::NameOf(DosHandle handle) const {
  auto at = handleNames_.find(handle);
  return at == handleNames_.end() ? std::string() : at->second;
}

DosStatus FaultInjectingDos::Open(std::string_view name, DosHandle& handle) {
  return OpenNamed(DosCall::kOpen, &Dos::Open, name, handle);
}

DosStatus FaultInjectingDos::OpenRead(std::string_view name, DosHandle& handle) {
  return OpenNamed(DosCall::kOpen, &Dos::OpenRead, name, handle);
}

DosStatus FaultInjectingDos::Create(std::string_view name, DosHandle& handle) {
  log_.push_back({"Create", Canonical(name)});
  return OpenNamed(DosCall::kCreate, &Dos::Create, name, handle);
}

DosStatus FaultInjectingDos::CreateNew(std::string_view name, DosHandle& handle) {
  log_.push_back({"CreateNew", Canonical(name)});
  return OpenNamed(DosCall::kCreate, &Dos::CreateNew, name, handle);
}

// The member pointer lets four calls share this path, and calling through it still reaches the
// inner object's override. A faulted call never gets to the inner Dos, so a failed create makes no
// file.
DosStatus FaultInjectingDos::OpenNamed(DosCall call, OpenCall open, std::string_view name, DosHandle& handle) {
  std::string canonical = Canonical(name);
  if (const DosFault* fault = Match(call, canonical)) {
    handle = -1;
    return Fail(call, *fault);
  }
  const DosStatus result = (inner_.*open)(name, handle);
  // Recorded only on success. If the inner Dos gives out a number again, the new name replaces the
  // old one.
  if (result == kDosOk) handleNames_[handle] = canonical;
  return result;
}

DosStatus FaultInjectingDos::Read(DosHandle handle, void* buffer, std::uint16_t count, std::uint16_t& got) {
  if (const DosFault* fault = Match(DosCall::kRead, NameOf(handle))) {
    got = 0;
    return Fail(DosCall::kRead, *fault);
  }
  return inner_.Read(handle, buffer, count, got);
}

DosStatus FaultInjectingDos::Write(DosHandle handle, const void* buffer, std::uint16_t count,
                             std::uint16_t& written) {
  log_.push_back({"Write", NameOf(handle)});
  if (const DosFault* fault = Match(DosCall::kWrite, NameOf(handle))) {
    if (fault->kind == DosFault::Kind::kShortWrite) {
      // Part of the data really goes out, and the call says nothing more.
      // Nothing at all is not passed on: writing no bytes cuts the file.
      std::uint16_t part = std::min(count, fault->bytesWritten);
      // With bytesWritten 100, a count of 512 sends 100 bytes and a count of 60 sends all 60. Only
      // a part cut down to 0 stops here; a count of 0 asked for by the program still goes to the
      // inner Dos.
      if (part == 0 && count > 0) {
        written = 0;
        return kDosOk;
      }
      return inner_.Write(handle, buffer, part, written);
    }
    written = 0;
    return Fail(DosCall::kWrite, *fault);
  }
  return inner_.Write(handle, buffer, count, written);
}

DosStatus FaultInjectingDos::Close(DosHandle handle) {
  // Taken before the handle is erased below, after which its name could not be found.
  std::string name = NameOf(handle);
  log_.push_back({"Close", name});
  const DosFault* fault = Match(DosCall::kClose, name);
  // A failed close still gives the handle up, as DOS does: the program
  // cannot close it again, and nothing stays open behind its back.
  const DosStatus result = inner_.Close(handle);
  handleNames_.erase(handle);
  // An invalid handle is reported as such even when a fault was met, though the call has been
  // counted and an nth fault used up. Otherwise the fault replaces the inner result, whose
  // critical error is handed on to AfterCritical.
  if (fault != nullptr && result != kDosInvalidHandle)
    return AfterCritical(result.critical, Fail(DosCall::kClose, *fault));
  return result;
}

DosStatus FaultInjectingDos::Erase(std::string_view name) {
  log_.push_back({"Erase", Canonical(name)});
  if (const DosFault* fault = Match(DosCall::kErase, Canonical(name))) return Fail(DosCall::kErase, *fault);
  return inner_.Erase(name);
}

DosStatus FaultInjectingDos::MakeDirectory(std::string_view name) {
  if (const DosFault* fault = Match(DosCall::kMakeDirectory, Canonical(name)))
    return Fail(DosCall::kMakeDirectory, *fault);
  return inner_.MakeDirectory(name);
}

DosStatus FaultInjectingDos::Rename(std::string_view from, std::string_view to) {
  // A name fault on either name applies; nth faults count the call once.
  std::string source = Canonical(from);
  std::string target = Canonical(to);
  log_.push_back({"Rename", source + " > " + target});
  const DosFault* fault = Match(DosCall::kRename, source);
  // The list is searched directly because a second Match would count the rename twice and could
  // fire an nth fault meant for the next one.
  if (fault == nullptr)
    for (const NameFault& f : nameFaults_)
      if (f.call == DosCall::kRename && f.name == target) fault = &f.fault;
  if (fault != nullptr) return Fail(DosCall::kRename, *fault);
  return inner_.Rename(from, to);
}

DosStatus FaultInjectingDos::FileSize(DosHandle handle, std::int32_t& size) {
  return inner_.FileSize(handle, size);
}

DosStatus FaultInjectingDos::GetStamp(DosHandle handle, DosStamp& stamp) {
  return inner_.GetStamp(handle, stamp);
}

DosStatus FaultInjectingDos::SetStamp(DosHandle handle, DosStamp stamp) {
  // Counted and open to faults, but not logged, like the opens, reads and MakeDirectory.
  if (const DosFault* fault = Match(DosCall::kSetStamp, NameOf(handle))) return Fail(DosCall::kSetStamp, *fault);
  return inner_.SetStamp(handle, stamp);
}

DosStatus FaultInjectingDos::IsDevice(DosHandle handle, bool& device) {
  return inner_.IsDevice(handle, device);
}

DosStatus FaultInjectingDos::CurrentDirectory(char drive, std::string& directory) {
  return inner_.CurrentDirectory(drive, directory);
}

DosStatus FaultInjectingDos::ListFiles(std::string_view directory, std::vector<std::string>& names) {
  return inner_.ListFiles(directory, names);
}

void FaultInjectingDos::DiskReset() {
  // Logged so that its place among the writes and commits can be seen, but it has no DosCall kind
  // and is left out of TotalCalls.
  log_.push_back({"DiskReset", ""});
  inner_.DiskReset();
}

DosStatus FaultInjectingDos::Commit(DosHandle handle) {
  log_.push_back({"Commit", NameOf(handle)});
  if (const DosFault* fault = Match(DosCall::kCommit, NameOf(handle))) return Fail(DosCall::kCommit, *fault);
  return inner_.Commit(handle);
}

DosStatus FaultInjectingDos::CommitFolder(std::string_view name) {
  log_.push_back({"CommitFolder", Canonical(name)});
  // Shares its count with Commit: after FailNth(kCommit, 2), a Commit followed by a CommitFolder
  // fails at the folder.
  if (const DosFault* fault = Match(DosCall::kCommit, Canonical(name))) return Fail(DosCall::kCommit, *fault);
  return inner_.CommitFolder(name);
}

DosStatus FaultInjectingDos::TakeAttributes(DosHandle handle, std::string_view like) {
  return inner_.TakeAttributes(handle, like);
}

DosStatus FaultInjectingDos::LinkCount(DosHandle handle, int& links) { return inner_.LinkCount(handle, links); }

DosStatus FaultInjectingDos::Link(std::string_view existing, std::string_view newName) {
  // A name fault on either name applies, as for Rename.
  std::string source = Canonical(existing);
  std::string target = Canonical(newName);
  log_.push_back({"Link", source + " > " + target});
  const DosFault* fault = Match(DosCall::kLink, source);
  if (fault == nullptr)
    for (const NameFault& f : nameFaults_)
      if (f.call == DosCall::kLink && f.name == target) fault = &f.fault;
  if (fault != nullptr) return Fail(DosCall::kLink, *fault);
  return inner_.Link(existing, newName);
}

// Passed straight on, uncounted and unlogged. The lock handle gets no recorded name.
DosStatus FaultInjectingDos::LockFile(std::string_view name, DosLockMode mode, DosHandle& lock) {
  return inner_.LockFile(name, mode, lock);
}

DosStatus FaultInjectingDos::Unlock(DosHandle lock) { return inner_.Unlock(lock); }

DosStatus FaultInjectingDos::FileState(std::string_view name, DosFileState& state) {
  return inner_.FileState(name, state);
}

}  // namespace pc
