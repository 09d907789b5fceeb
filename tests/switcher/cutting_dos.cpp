#include "cutting_dos.h"

#include <sys/wait.h>
#include <unistd.h>

namespace switcher::testing {

int RunInChild(const std::function<void()>& f) {
  pid_t child = fork();
  if (child == 0) {
    f();
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void CuttingDos::Enter(const char* call, std::string name) {
  if (cutAt_ != 0 && static_cast<int>(log.size()) + 1 >= cutAt_) _exit(kCutStatus);
  log.push_back({call, std::move(name), machine_.SignalsHeld()});
}

std::string CuttingDos::NameOf(pc::DosHandle handle) const {
  auto at = handles_.find(handle);
  return at == handles_.end() ? std::string() : at->second;
}

int CuttingDos::Open(std::string_view name, pc::DosHandle& handle) {
  Enter("Open", std::string(name));
  int result = inner_.Open(name, handle);
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return Leave(result);
}

int CuttingDos::OpenRead(std::string_view name, pc::DosHandle& handle) {
  Enter("OpenRead", std::string(name));
  int result = inner_.OpenRead(name, handle);
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return Leave(result);
}

int CuttingDos::CreateNew(std::string_view name, pc::DosHandle& handle) {
  Enter("CreateNew", std::string(name));
  int result = inner_.CreateNew(name, handle);
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return Leave(result);
}

int CuttingDos::Create(std::string_view name, pc::DosHandle& handle) {
  Enter("Create", std::string(name));
  int result = inner_.Create(name, handle);
  if (result == pc::kDosOk) handles_[handle] = std::string(name);
  return Leave(result);
}

int CuttingDos::Read(pc::DosHandle handle, void* buffer, std::uint16_t count, std::uint16_t& got) {
  Enter("Read", NameOf(handle));
  return Leave(inner_.Read(handle, buffer, count, got));
}

int CuttingDos::Write(pc::DosHandle handle, const void* buffer, std::uint16_t count, std::uint16_t& written) {
  Enter("Write", NameOf(handle));
  return Leave(inner_.Write(handle, buffer, count, written));
}

int CuttingDos::Close(pc::DosHandle handle) {
  Enter("Close", NameOf(handle));
  handles_.erase(handle);
  return Leave(inner_.Close(handle));
}

int CuttingDos::Erase(std::string_view name) {
  Enter("Erase", std::string(name));
  return Leave(inner_.Erase(name));
}

int CuttingDos::MakeDirectory(std::string_view name) {
  Enter("MakeDirectory", std::string(name));
  return Leave(inner_.MakeDirectory(name));
}

int CuttingDos::Rename(std::string_view from, std::string_view to) {
  Enter("Rename", std::string(to));
  return Leave(inner_.Rename(from, to));
}

int CuttingDos::FileSize(pc::DosHandle handle, std::int32_t& size) {
  Enter("FileSize", NameOf(handle));
  return Leave(inner_.FileSize(handle, size));
}

int CuttingDos::GetStamp(pc::DosHandle handle, pc::DosStamp& stamp) {
  Enter("GetStamp", NameOf(handle));
  return Leave(inner_.GetStamp(handle, stamp));
}

int CuttingDos::SetStamp(pc::DosHandle handle, pc::DosStamp stamp) {
  Enter("SetStamp", NameOf(handle));
  return Leave(inner_.SetStamp(handle, stamp));
}

int CuttingDos::IsDevice(pc::DosHandle handle, bool& device) {
  Enter("IsDevice", NameOf(handle));
  return Leave(inner_.IsDevice(handle, device));
}

int CuttingDos::CurrentDirectory(char drive, std::string& directory) {
  Enter("CurrentDirectory", {});
  return Leave(inner_.CurrentDirectory(drive, directory));
}

int CuttingDos::ListFiles(std::string_view directory, std::vector<std::string>& names) {
  Enter("ListFiles", std::string(directory));
  return Leave(inner_.ListFiles(directory, names));
}

int CuttingDos::Commit(pc::DosHandle handle) {
  Enter("Commit", NameOf(handle));
  return Leave(inner_.Commit(handle));
}

int CuttingDos::CommitFolder(std::string_view name) {
  Enter("CommitFolder", std::string(name));
  return Leave(inner_.CommitFolder(name));
}

int CuttingDos::TakeAttributes(pc::DosHandle handle, std::string_view like) {
  Enter("TakeAttributes", NameOf(handle));
  return Leave(inner_.TakeAttributes(handle, like));
}

int CuttingDos::LinkCount(pc::DosHandle handle, int& links) {
  Enter("LinkCount", NameOf(handle));
  return Leave(inner_.LinkCount(handle, links));
}

int CuttingDos::Link(std::string_view existing, std::string_view newName) {
  Enter("Link", std::string(existing));
  return Leave(inner_.Link(existing, newName));
}

void CuttingDos::DiskReset() {
  Enter("DiskReset", {});
  inner_.DiskReset();
}

}  // namespace switcher::testing
