// DOS file services over a host folder that stands for drive C:.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "pc/dos.h"
#include "pc/names/dos_path.h"

namespace pc {

struct HostDosOptions {
  std::filesystem::path root;                      // drive C:
  std::optional<std::filesystem::path> printer;    // PRN and LPTn append here
  int maxOpenFiles = 20;                           // beyond it: result 4
};

class HostDos : public Dos {
 public:
  explicit HostDos(HostDosOptions options);
  ~HostDos() override;
  HostDos(const HostDos&) = delete;
  HostDos& operator=(const HostDos&) = delete;

  DosStatus Open(std::string_view name, DosHandle& handle) override;
  DosStatus OpenRead(std::string_view name, DosHandle& handle) override;
  DosStatus Create(std::string_view name, DosHandle& handle) override;
  DosStatus CreateNew(std::string_view name, DosHandle& handle) override;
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
  // Writes out what the handles hold and syncs the drive to the disk.
  void DiskReset() override;
  DosStatus MakeDirectory(std::string_view name) override;
  // fdatasync of the handle; fsync of the folder.
  DosStatus Commit(DosHandle handle) override;
  DosStatus CommitFolder(std::string_view name) override;
  DosStatus TakeAttributes(DosHandle handle, std::string_view like) override;
  DosStatus LinkCount(DosHandle handle, int& links) override;
  DosStatus Link(std::string_view existing, std::string_view newName) override;
  DosStatus LockFile(std::string_view name, DosLockMode mode, DosHandle& lock) override;
  DosStatus Unlock(DosHandle lock) override;
  DosStatus FileState(std::string_view name, DosFileState& state) override;
  // Closes every handle, as DOS does when a program ends (locks stay
  // until the object goes).
  void CloseAll();
  // Lets go of every lock, as the end of the process does.
  void UnlockAll();

  // The host path a DOS name maps to (for tests and diagnostics); nothing
  // when the name is not on drive C:.
  std::optional<std::filesystem::path> HostPath(std::string_view dosName) const;

 private:
  struct OpenFile;
  OpenFile* Find(DosHandle handle) const;
  DosHandle Register(std::unique_ptr<OpenFile> file);
  // How OpenNamed opens: the four open and create calls.
  enum class OpenMode { kReadWrite, kRead, kCreate, kCreateNew };
  // Open and Create: the name resolved and checked, a disk file opened
  // (created, and emptied by kCreate, for the create modes) or a device.
  DosStatus OpenNamed(std::string_view name, DosHandle& handle, OpenMode mode);
  DosStatus OpenDevice(DosDevice device, OpenFile& file);
  // Writes out what the handle holds for writing; 0 or the errno.
  int FlushFile(OpenFile& file);
  // FlushFile for every handle open on this host file: the critical error
  // the last failing flush met, if any.
  DosCritical FlushFilesOf(const struct stat& info);
  DosStatus WritePrinter(OpenFile& file, const void* buffer, std::uint16_t count, std::uint16_t& written);
  HostDosOptions options_;
  std::map<DosHandle, std::unique_ptr<OpenFile>> files_;
  std::map<DosHandle, int> locks_;  // lock handle -> the host descriptor holding the flock
};

}  // namespace pc
