/*
 * Puts every logged call through Enter before the inner Dos sees it, so the log doubles as the
 * call counter that decides where a run is cut. Calls that take a handle are logged under a file
 * name, found in a map that the four opening calls fill and Close empties. A test sets the cut and
 * runs its work inside RunInChild. The log grown there dies with the child, so the parent learns
 * only the exit status and what reached the disk.
 */
#include "cutting_dos.h"

#include <sys/wait.h>
#include <unistd.h>

namespace switcher::testing {

// Gives 0 when f returns, kCutStatus when a cut ended it, 128 plus the signal when it was killed
// (signal 9 gives 137), and -1 when the fork or the wait failed.
int RunInChild(const std::function<void()>& f) {
  pid_t child = fork();
  if (child == 0) {
    f();
    // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, which
    // would otherwise be written twice. It also keeps the child from returning into the rest of
    // the test.
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void CuttingDos::Enter(const char* call, std::string name) {
  // The call being entered has number log.size() + 1. With 3 calls logged, CutAt(2) sets cutAt_ to
  // 5: call 4 passes and call 5 ends the process before it is logged or passed on.
  if (cutAt_ != 0 && static_cast<int>(log.size()) + 1 >= cutAt_) _exit(kCutStatus);
  log.push_back({call, std::move(name), machine_.SignalsHeld()});
}

std::string CuttingDos::NameOf(pc::DosHandle handle) const {
  // A handle not opened through this object, or already closed, gets an empty name.
  auto at = handles_.find(handle);
  return at == handles_.end() ? std::string() : at->second;
}

pc::DosStatus CuttingDos::Open(std::string_view name, pc::DosHandle& handle) {
  Enter("Open", std::string(name));
  const pc::DosStatus result = inner_.Open(name, handle);
  // The name is bound only on success; a handle number used again simply takes the new file's
  // name.
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return result;
}

pc::DosStatus CuttingDos::OpenRead(std::string_view name, pc::DosHandle& handle) {
  Enter("OpenRead", std::string(name));
  const pc::DosStatus result = inner_.OpenRead(name, handle);
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return result;
}

pc::DosStatus CuttingDos::CreateNew(std::string_view name, pc::DosHandle& handle) {
  Enter("CreateNew", std::string(name));
  const pc::DosStatus result = inner_.CreateNew(name, handle);
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return result;
}

pc::DosStatus CuttingDos::Create(std::string_view name, pc::DosHandle& handle) {
  Enter("Create", std::string(name));
  const pc::DosStatus result = inner_.Create(name, handle);
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return result;
}

pc::DosStatus CuttingDos::Read(pc::DosHandle handle, void* buffer, std::uint16_t count, std::uint16_t& got) {
  Enter("Read", NameOf(handle));
  return inner_.Read(handle, buffer, count, got);
}

pc::DosStatus CuttingDos::Write(pc::DosHandle handle, const void* buffer, std::uint16_t count, std::uint16_t& written) {
  Enter("Write", NameOf(handle));
  return inner_.Write(handle, buffer, count, written);
}

pc::DosStatus CuttingDos::Close(pc::DosHandle handle) {
  // Logged before the erase below, or the entry would lose its name. The name is dropped whatever
  // the inner Close returns.
  Enter("Close", NameOf(handle));
  handles_.erase(handle);
  return inner_.Close(handle);
}

pc::DosStatus CuttingDos::Erase(std::string_view name) {
  Enter("Erase", std::string(name));
  return inner_.Erase(name);
}

pc::DosStatus CuttingDos::MakeDirectory(std::string_view name) {
  Enter("MakeDirectory", std::string(name));
  return inner_.MakeDirectory(name);
}

pc::DosStatus CuttingDos::Rename(std::string_view from, std::string_view to) {
  // Logs the new name, while Link logs the existing one.
  Enter("Rename", std::string(to));
  return inner_.Rename(from, to);
}

pc::DosStatus CuttingDos::FileSize(pc::DosHandle handle, std::int32_t& size) {
  Enter("FileSize", NameOf(handle));
  return inner_.FileSize(handle, size);
}

pc::DosStatus CuttingDos::GetStamp(pc::DosHandle handle, pc::DosStamp& stamp) {
  Enter("GetStamp", NameOf(handle));
  return inner_.GetStamp(handle, stamp);
}

pc::DosStatus CuttingDos::SetStamp(pc::DosHandle handle, pc::DosStamp stamp) {
  Enter("SetStamp", NameOf(handle));
  return inner_.SetStamp(handle, stamp);
}

pc::DosStatus CuttingDos::IsDevice(pc::DosHandle handle, bool& device) {
  Enter("IsDevice", NameOf(handle));
  return inner_.IsDevice(handle, device);
}

pc::DosStatus CuttingDos::CurrentDirectory(char drive, std::string& directory) {
  Enter("CurrentDirectory", {});
  return inner_.CurrentDirectory(drive, directory);
}

pc::DosStatus CuttingDos::ListFiles(std::string_view directory, std::vector<std::string>& names) {
  Enter("ListFiles", std::string(directory));
  return inner_.ListFiles(directory, names);
}

pc::DosStatus CuttingDos::Commit(pc::DosHandle handle) {
  Enter("Commit", NameOf(handle));
  return inner_.Commit(handle);
}

pc::DosStatus CuttingDos::CommitFolder(std::string_view name) {
  Enter("CommitFolder", std::string(name));
  return inner_.CommitFolder(name);
}

pc::DosStatus CuttingDos::TakeAttributes(pc::DosHandle handle, std::string_view like) {
  Enter("TakeAttributes", NameOf(handle));
  return inner_.TakeAttributes(handle, like);
}

pc::DosStatus CuttingDos::LinkCount(pc::DosHandle handle, int& links) {
  Enter("LinkCount", NameOf(handle));
  return inner_.LinkCount(handle, links);
}

pc::DosStatus CuttingDos::Link(std::string_view existing, std::string_view newName) {
  Enter("Link", std::string(existing));
  return inner_.Link(existing, newName);
}

void CuttingDos::DiskReset() {
  // Counted like the others, so a cut can fall just before the reset.
  Enter("DiskReset", {});
  inner_.DiskReset();
}

}  // namespace switcher::testing
