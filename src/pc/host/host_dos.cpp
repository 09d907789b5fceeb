#include "pc/host/host_dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <memory>

#include "pc/charset.h"
#include "pc/dos_stamp.h"
#include "pc/host/host_drive.h"
#include "pc/host/host_file_buffer.h"

// Drive C: over a host folder. Each call resolves the DOS name against what
// exists (case-insensitively), checks what DOS checks (read-only attribute,
// directories, devices) from the mode bits itself so that running as root
// changes nothing, and turns host errors into DOS results:
//   a read-only file system   -> critical error 00h (write-protected disk)
//   an I/O error              -> critical error 0Ch (general failure)
// after which the call fails as an ignored critical error fails: a read
// with 100, a write (and a close that loses written data) with 101, any
// other call with 5.
//
// Reads and writes of a disk file go through its HostFileBuffer; what it
// holds for writing reaches the file at the latest when the handle is
// closed, at DiskReset, before the file is renamed or erased, and before
// its size or stamp is taken. A second handle on the same file makes both
// unbuffered, so that each sees the other's writes as DOS's shared buffers
// would show them.

namespace pc {

namespace fs = std::filesystem;

struct HostDos::OpenFile {
  int fd = -1;                         // host file, or printer file of a device
  DosDevice device = DosDevice::kNone;
  bool written = false;                // DiskReset flushes it
  bool readOnlyFileSystem = false;     // opened for reading only: writes are critical errors
  bool readOnlyHandle = false;         // opened by OpenRead: writes fail with 5
  std::optional<DosStamp> stamp;       // set through SetStamp, applied again at Close
  dev_t deviceId = 0;                  // the host file's identity
  ino_t inode = 0;
  std::unique_ptr<HostFileBuffer> buffer;  // disk files only
};

namespace {

constexpr DosHandle kFirstHandle = 5;
constexpr DosHandle kFirstLockHandle = 1000;  // apart from file handles
constexpr int kInvalidDrive = 15;  // function 47h on a drive that is not there

struct Resolved {
  int error = kDosOk;          // kDosPathNotFound when the name leads nowhere
  fs::path host;               // the host path the name maps to
  fs::path file;               // the file it stands for: host, or a final link's target
  bool exists = false;
  struct stat info {};
  DosDevice device = DosDevice::kNone;
};

// Whether two names are one DOS name: ASCII letters without regard to case.
bool SameDosName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperDos(a) == UpperDos(b);
}

// The entry of a directory that a DOS component names: the exact spelling
// when it exists, else the first (in byte order) that differs only in case;
// link tells whether the entry is a symbolic link.
std::optional<std::string> MatchEntry(const fs::path& directory, const std::string& name, bool& link) {
  struct stat info {};
  if (lstat((directory / name).c_str(), &info) == 0) {
    link = S_ISLNK(info.st_mode);
    return name;
  }
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (SameDosName(entryName, name) && (!best || entryName < *best)) best = std::string(entryName);
  }
  closedir(dir);
  link = best && lstat((directory / *best).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  return best;
}

// Maps a DOS name onto the root: every directory on the way must exist
// (else path not found); the last component is matched when it exists and
// spelled as given when not.
Resolved Resolve(const fs::path& root, std::string_view dosName) {
  Resolved resolved;
  DosPath path = ParseDosPath(dosName);
  if (path.status != DosPath::Status::kOk) {
    resolved.error = kDosPathNotFound;
    return resolved;
  }
  resolved.device = path.device;
  fs::path host = root;
  bool throughLink = false;
  bool finalLink = false;
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    bool last = i + 1 == path.components.size();
    std::string name = PcToUtf8(path.components[i]);
    bool link = false;
    std::optional<std::string> match = MatchEntry(host, name, link);
    host /= match ? *match : name;
    struct stat info {};
    bool there = match && stat(host.c_str(), &info) == 0;
    throughLink = throughLink || link;
    finalLink = last && link && there;
    if (!last) {
      if (!there || !S_ISDIR(info.st_mode)) {
        resolved.error = kDosPathNotFound;
        return resolved;
      }
    } else {
      resolved.exists = there;
      resolved.info = info;
    }
  }
  // A link that leads out of the drive's folder is no way on drive C:
  // (without a link on the way, the name stays inside as spelled).
  if (throughLink && !LeadsInsideDrive(root, host)) {
    resolved.error = kDosPathNotFound;
    return resolved;
  }
  if (path.components.empty()) {
    // The root itself: a directory.
    resolved.exists = stat(host.c_str(), &resolved.info) == 0;
    if (!resolved.exists) resolved.error = kDosPathNotFound;
  }
  resolved.host = host;
  resolved.file = host;
  if (finalLink) {
    std::error_code error;
    fs::path target = fs::canonical(host, error);
    if (!error) resolved.file = target;
  }
  return resolved;
}

int ErrnoResult(int error, int otherwise) {
  switch (error) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return kDosPathNotFound;
    case EACCES: case EPERM: case EISDIR: case EEXIST: case ETXTBSY: case EBUSY: case EXDEV:
    case ENOTEMPTY:
      return kDosAccessDenied;
    case EMFILE: case ENFILE: return kDosTooManyOpenFiles;
    default: return otherwise;
  }
}

bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

bool IsReadOnly(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

// The critical error a host error stands for: a read-only file system is a
// write-protected disk, an I/O error a general failure; none for the rest.
DosCritical CriticalOf(int error) {
  if (error == EROFS) return RaisedCritical(kCriticalWriteProtected);
  if (error == EIO) return RaisedCritical(kCriticalGeneralFailure);
  return {};
}

// A call that fails with code because of the host error, with the
// critical error the host error stands for.
DosStatus Failed(int code, int error) { return {code, CriticalOf(error)}; }

// The DOS result of a failed host call: 5 after its critical error, if it
// stands for one, else the code of the errno.
DosStatus HostFailure(int error) {
  const DosCritical critical = CriticalOf(error);
  return {critical ? kDosAccessDenied : ErrnoResult(error, kDosAccessDenied), critical};
}

void ApplyStamp(int fd, DosStamp stamp, int& error) {
  timespec times[2] = {{0, UTIME_OMIT}, {TimeOfStamp(stamp), 0}};
  error = futimens(fd, times) == 0 ? 0 : errno;
}

// Forces a host folder's names to the disk.
DosStatus SyncFolder(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return HostFailure(errno);
  DosStatus result = kDosOk;
  // A file system whose folders cannot be synced (EINVAL) has nothing to force.
  if (fsync(fd) != 0 && errno != EINVAL) result = HostFailure(errno);
  close(fd);
  return result;
}

}  // namespace

HostDos::HostDos(HostDosOptions options) : options_(std::move(options)) {
  std::error_code ignored;
  fs::path absolute = fs::absolute(options_.root, ignored);
  if (!absolute.empty()) options_.root = absolute.lexically_normal();
}

HostDos::~HostDos() {
  CloseAll();
  UnlockAll();
}

void HostDos::UnlockAll() {
  for (const auto& [lock, fd] : locks_) close(fd);
  locks_.clear();
}

void HostDos::CloseAll() {
  // As DOS does at program end: every handle is closed, stamps applied.
  while (!files_.empty()) Close(files_.begin()->first);
}

int HostDos::FlushFile(OpenFile& file) { return file.buffer ? file.buffer->Flush() : 0; }

DosCritical HostDos::FlushFilesOf(const struct stat& info) {
  DosCritical met;
  for (auto& [handle, file] : files_)
    if (file->buffer && file->deviceId == info.st_dev && file->inode == info.st_ino)
      met.Add(CriticalOf(FlushFile(*file)));
  return met;
}

std::optional<fs::path> HostDos::HostPath(std::string_view dosName) const {
  DosPath path = ParseDosPath(dosName);
  if (path.status != DosPath::Status::kOk || path.device != DosDevice::kNone) return std::nullopt;
  Resolved resolved = Resolve(options_.root, dosName);
  if (resolved.error == kDosOk) return resolved.host;
  // A directory on the way is missing: the name as it would be spelled.
  fs::path host = options_.root;
  for (const std::string& part : path.components) host /= PcToUtf8(part);
  return host;
}

HostDos::OpenFile* HostDos::Find(DosHandle handle) const {
  auto at = files_.find(handle);
  return at == files_.end() ? nullptr : at->second.get();
}

DosHandle HostDos::Register(std::unique_ptr<OpenFile> file) {
  DosHandle handle = kFirstHandle;
  while (files_.count(handle) != 0) ++handle;
  files_[handle] = std::move(file);
  return handle;
}

DosStatus HostDos::OpenDevice(DosDevice device, OpenFile& file) {
  file.device = device;
  if (device == DosDevice::kPrinter && options_.printer) {
    file.fd = open(options_.printer->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    // A printer file that cannot be opened is a printer that is not ready:
    // the device opens, its writes fail (see Write).
  }
  return kDosOk;
}

DosStatus HostDos::Open(std::string_view name, DosHandle& handle) {
  return OpenNamed(name, handle, OpenMode::kReadWrite);
}

DosStatus HostDos::OpenRead(std::string_view name, DosHandle& handle) {
  return OpenNamed(name, handle, OpenMode::kRead);
}

DosStatus HostDos::Create(std::string_view name, DosHandle& handle) {
  return OpenNamed(name, handle, OpenMode::kCreate);
}

DosStatus HostDos::CreateNew(std::string_view name, DosHandle& handle) {
  return OpenNamed(name, handle, OpenMode::kCreateNew);
}

DosStatus HostDos::OpenNamed(std::string_view name, DosHandle& handle, OpenMode mode) {
  const bool create = mode == OpenMode::kCreate || mode == OpenMode::kCreateNew;
  const bool readOnly = mode == OpenMode::kRead;
  handle = -1;
  Resolved resolved = Resolve(options_.root, name);
  if (resolved.error != kDosOk) return resolved.error;
  if (static_cast<int>(files_.size()) >= options_.maxOpenFiles) return kDosTooManyOpenFiles;
  auto file = std::make_unique<OpenFile>();
  DosCritical met;  // by flushing the writes of other handles on the file
  if (resolved.device != DosDevice::kNone) {
    OpenDevice(resolved.device, *file);
  } else {
    if (!resolved.exists && !create) return kDosFileNotFound;
    if (resolved.exists && mode == OpenMode::kCreateNew) return kDosFileExists;
    if (resolved.exists && !S_ISREG(resolved.info.st_mode)) return kDosAccessDenied;
    if (resolved.exists && !readOnly && IsReadOnly(resolved.info)) return kDosAccessDenied;
    // Writes another handle holds reach the file before a create empties it.
    if (resolved.exists && create) met = FlushFilesOf(resolved.info);
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int flags = kFlags | (readOnly ? O_RDONLY : O_RDWR);
    if (mode == OpenMode::kCreate) flags |= O_CREAT | O_TRUNC;
    // O_EXCL: a file made meanwhile by another program is not taken over.
    if (mode == OpenMode::kCreateNew) flags |= O_CREAT | O_EXCL;
    file->fd = open(resolved.host.c_str(), flags, 0666);
    if (file->fd < 0 && errno == EEXIST && mode == OpenMode::kCreateNew) return AfterCritical(met, kDosFileExists);
    file->readOnlyHandle = readOnly;
    if (file->fd < 0 && errno == EROFS && !create) {
      // DOS opens files on a write-protected disk; writing is what fails.
      file->fd = open(resolved.host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      file->readOnlyFileSystem = true;
    }
    if (file->fd < 0) return AfterCritical(met, HostFailure(errno));
    struct stat info {};
    if (fstat(file->fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(file->fd);
      return AfterCritical(met, kDosAccessDenied);
    }
    file->written = create;  // an emptied file is a change DiskReset must flush
    file->deviceId = info.st_dev;
    file->inode = info.st_ino;
    file->buffer = std::make_unique<HostFileBuffer>(file->fd, info.st_size);
    for (auto& [otherHandle, other] : files_) {
      if (!other->buffer || other->deviceId != info.st_dev || other->inode != info.st_ino) continue;
      if (int error = other->buffer->StopBuffering(); error != 0) met.Add(CriticalOf(error));
      file->buffer->StopBuffering();
    }
  }
  handle = Register(std::move(file));
  return AfterCritical(met, kDosOk);
}

DosStatus HostDos::Read(DosHandle handle, void* buffer, std::uint16_t count, std::uint16_t& got) {
  got = 0;
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device == DosDevice::kSerial) return kDosAccessDenied;  // nothing to read here
  if (file->device != DosDevice::kNone) return kDosOk;              // end of file
  std::size_t total = 0;
  if (int error = file->buffer->Read(buffer, count, total); error != 0) return Failed(kDosReadFailed, error);
  got = static_cast<std::uint16_t>(total);
  return kDosOk;
}

DosStatus HostDos::Write(DosHandle handle, const void* buffer, std::uint16_t count, std::uint16_t& written) {
  written = 0;
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device != DosDevice::kNone && (file->device != DosDevice::kPrinter || !options_.printer)) {
    written = count;  // NUL, the console and the serial ports take everything
    return kDosOk;
  }
  if (file->device == DosDevice::kPrinter && file->fd < 0) return {kDosWriteFailed, RaisedCritical(kCriticalNotReady)};
  if (file->readOnlyHandle) return kDosAccessDenied;
  if (file->readOnlyFileSystem) return {kDosWriteFailed, RaisedCritical(kCriticalWriteProtected)};
  if (file->device == DosDevice::kPrinter) return WritePrinter(*file, buffer, count, written);
  if (count == 0) {
    // As DOS does, writing nothing cuts the file at the current position.
    if (int error = file->buffer->Truncate(); error != 0) return Failed(kDosWriteFailed, error);
    file->written = true;
    return kDosOk;
  }
  // A DOS file holds at most 2^31 - 1 bytes: what goes beyond is a full disk.
  std::size_t wanted = count;
  off_t at = file->buffer->Position();
  if (at + static_cast<off_t>(wanted) > INT32_MAX)
    wanted = at >= INT32_MAX ? 0 : static_cast<std::size_t>(INT32_MAX - at);
  std::size_t total = 0;
  int error = wanted > 0 ? file->buffer->Write(buffer, wanted, total) : 0;
  if (total > 0) file->written = true;
  if (error != 0 && !IsDiskFull(error)) return Failed(kDosWriteFailed, error);
  // A full disk is a short write, reported by the count alone.
  written = static_cast<std::uint16_t>(total);
  return kDosOk;
}

DosStatus HostDos::WritePrinter(OpenFile& file, const void* buffer, std::uint16_t count, std::uint16_t& written) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t total = 0;
  while (total < count) {
    ssize_t n = ::write(file.fd, bytes + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      if (IsDiskFull(error)) break;
      return Failed(kDosWriteFailed, error);
    }
    total += static_cast<std::size_t>(n);
  }
  written = static_cast<std::uint16_t>(total);
  return kDosOk;
}

DosStatus HostDos::Close(DosHandle handle) {
  auto at = files_.find(handle);
  if (at == files_.end()) return kDosInvalidHandle;
  std::unique_ptr<OpenFile> file = std::move(at->second);
  files_.erase(at);
  DosStatus result = kDosOk;
  if (file->buffer) {
    if (int error = file->buffer->Finish(); error != 0) result = Failed(kDosWriteFailed, error);
  }
  if (file->stamp && file->device == DosDevice::kNone) {
    int error = 0;
    ApplyStamp(file->fd, *file->stamp, error);
    if (error != 0) result = AfterCritical(result.critical, HostFailure(error));
  }
  if (file->fd >= 0 && close(file->fd) != 0 && errno != EINTR) {
    // Data that the host writes back only now is lost: a failed write.
    result = AfterCritical(result.critical, Failed(kDosWriteFailed, errno));
  }
  return result;
}

DosStatus HostDos::Erase(std::string_view name) {
  Resolved resolved = Resolve(options_.root, name);
  if (resolved.error != kDosOk) return resolved.error;
  if (resolved.device != DosDevice::kNone) return kDosAccessDenied;
  if (!resolved.exists) {
    struct stat link {};
    // A dangling link is a name DOS sees as no file.
    return lstat(resolved.host.c_str(), &link) == 0 ? kDosAccessDenied : kDosFileNotFound;
  }
  if (!S_ISREG(resolved.info.st_mode) || IsReadOnly(resolved.info)) return kDosAccessDenied;
  const DosCritical met = FlushFilesOf(resolved.info);
  if (unlink(resolved.host.c_str()) != 0) return AfterCritical(met, HostFailure(errno));
  return AfterCritical(met, kDosOk);
}

DosStatus HostDos::Rename(std::string_view from, std::string_view to) {
  Resolved source = Resolve(options_.root, from);
  if (source.error != kDosOk) return source.error;
  if (source.device != DosDevice::kNone) return kDosAccessDenied;
  if (!source.exists) return kDosFileNotFound;
  if (!S_ISREG(source.info.st_mode)) return kDosAccessDenied;
  Resolved target = Resolve(options_.root, to);
  if (target.error != kDosOk) return target.error;
  if (target.device != DosDevice::kNone) return kDosAccessDenied;
  if (target.exists) {
    bool sameFile = target.info.st_dev == source.info.st_dev && target.info.st_ino == source.info.st_ino;
    if (sameFile) return kDosOk;  // one DOS name in another spelling
    if (!S_ISREG(target.info.st_mode) || IsReadOnly(target.info)) return kDosAccessDenied;
  }
  DosCritical met = FlushFilesOf(source.info);
  if (target.exists) met.Add(FlushFilesOf(target.info));
  // rename(2) replaces the target in one step: the new name never goes missing.
  // A name that is a link to a file keeps its link: the file it leads to is replaced.
  if (rename(source.host.c_str(), target.file.c_str()) != 0) return AfterCritical(met, HostFailure(errno));
  return AfterCritical(met, kDosOk);
}

DosStatus HostDos::FileSize(DosHandle handle, std::int32_t& size) {
  size = 0;
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device != DosDevice::kNone) return kDosOk;
  if (int error = FlushFile(*file); error != 0) return Failed(kDosAccessDenied, error);
  struct stat info {};
  if (fstat(file->fd, &info) != 0) return Failed(kDosAccessDenied, errno);
  if (info.st_size > INT32_MAX) return kDosAccessDenied;  // no DOS file is that long
  size = static_cast<std::int32_t>(info.st_size);
  return kDosOk;
}

DosStatus HostDos::GetStamp(DosHandle handle, DosStamp& stamp) {
  stamp = {};
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device != DosDevice::kNone) {
    stamp = StampOfTime(std::time(nullptr));  // a device has no stamp of its own: now
    return kDosOk;
  }
  if (file->stamp) {
    // Set on this handle: it holds until the close, whatever is written.
    stamp = *file->stamp;
    return kDosOk;
  }
  // The writes held move the stamp.
  if (int error = FlushFile(*file); error != 0) return Failed(kDosAccessDenied, error);
  struct stat info {};
  if (fstat(file->fd, &info) != 0) return Failed(kDosAccessDenied, errno);
  stamp = StampOfTime(info.st_mtim.tv_sec);
  return kDosOk;
}

DosStatus HostDos::SetStamp(DosHandle handle, DosStamp stamp) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device != DosDevice::kNone) return kDosOk;
  // Applied now so that it reads back at once, and again at Close so that
  // writes made after it do not move it.
  if (int error = FlushFile(*file); error != 0) return Failed(kDosAccessDenied, error);
  file->stamp = stamp;
  int error = 0;
  ApplyStamp(file->fd, stamp, error);
  if (error != 0) {
    file->stamp.reset();
    return HostFailure(error);
  }
  return kDosOk;
}

DosStatus HostDos::IsDevice(DosHandle handle, bool& device) {
  device = false;
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  device = file->device != DosDevice::kNone;
  return kDosOk;
}

DosStatus HostDos::CurrentDirectory(char drive, std::string& directory) {
  directory.clear();
  if (drive != 0 && drive != 'C' && drive != 'c') return kInvalidDrive;
  directory = "C:\\";
  return kDosOk;
}

DosStatus HostDos::MakeDirectory(std::string_view name) {
  Resolved resolved = Resolve(options_.root, name);
  if (resolved.error != kDosOk) return resolved.error;
  if (resolved.device != DosDevice::kNone || resolved.exists || resolved.host == options_.root)
    return kDosAccessDenied;
  if (mkdir(resolved.host.c_str(), 0777) != 0) return HostFailure(errno);
  return kDosOk;
}

DosStatus HostDos::ListFiles(std::string_view directory, std::vector<std::string>& names) {
  names.clear();
  std::string_view folder = directory;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
  fs::path host = options_.root;
  if (!folder.empty() && folder != "C:" && folder != "c:") {
    Resolved resolved = Resolve(options_.root, folder);
    if (resolved.error != kDosOk || !resolved.exists || !S_ISDIR(resolved.info.st_mode))
      return kDosPathNotFound;
    host = resolved.host;
  }
  DIR* dir = opendir(host.c_str());
  if (dir == nullptr) return kDosPathNotFound;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    struct stat info {};
    // Only what a DOS name can name: host names of another form are not listed.
    if (!IsDosComponent(name) || lstat((host / entry->d_name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      continue;
    names.push_back(UpperDos(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return kDosOk;
}

DosStatus HostDos::Commit(DosHandle handle) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device != DosDevice::kNone) return kDosOk;
  if (int error = FlushFile(*file); error != 0) return Failed(kDosWriteFailed, error);
  if (fdatasync(file->fd) != 0) {
    const int error = errno;
    if (error == EINVAL) return kDosOk;  // a file that cannot be synced holds nothing to force
    return Failed(kDosWriteFailed, error);
  }
  return kDosOk;
}

DosStatus HostDos::CommitFolder(std::string_view name) {
  DosPath path = ParseDosPath(name);
  if (path.status != DosPath::Status::kOk || path.device != DosDevice::kNone) return kDosPathNotFound;
  Resolved resolved = Resolve(options_.root, name);
  if (resolved.error != kDosOk) return resolved.error;
  if (path.components.empty()) return SyncFolder(resolved.host);
  // A name that is a link to a file: the file was replaced in its own
  // folder, which is forced as well as the link's.
  const DosStatus own = SyncFolder(resolved.host.parent_path());
  if (resolved.file == resolved.host || resolved.file.parent_path() == resolved.host.parent_path()) return own;
  const DosStatus target = SyncFolder(resolved.file.parent_path());
  return own.code != kDosOk ? own : target;
}

DosStatus HostDos::TakeAttributes(DosHandle handle, std::string_view like) {
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device != DosDevice::kNone) return kDosAccessDenied;
  Resolved model = Resolve(options_.root, like);
  if (model.error != kDosOk) return model.error;
  if (!model.exists) return kDosFileNotFound;
  struct stat own {};
  if (fstat(file->fd, &own) != 0) return HostFailure(errno);
  // Owner first, since a change of owner may clear the set-user-ID bits;
  // where only root may give the owner, the group alone (a group of the
  // user's own).
  if (own.st_uid != model.info.st_uid || own.st_gid != model.info.st_gid) {
    if (fchown(file->fd, model.info.st_uid, model.info.st_gid) != 0 && errno == EPERM)
      static_cast<void>(fchown(file->fd, static_cast<uid_t>(-1), model.info.st_gid));
  }
  if (fchmod(file->fd, model.info.st_mode & 07777) != 0) return HostFailure(errno);
  return kDosOk;
}

DosStatus HostDos::LinkCount(DosHandle handle, int& links) {
  links = 0;
  OpenFile* file = Find(handle);
  if (file == nullptr) return kDosInvalidHandle;
  if (file->device != DosDevice::kNone) {
    links = 1;
    return kDosOk;
  }
  struct stat info {};
  if (fstat(file->fd, &info) != 0) return HostFailure(errno);
  links = static_cast<int>(info.st_nlink);
  return kDosOk;
}

DosStatus HostDos::Link(std::string_view existing, std::string_view newName) {
  Resolved source = Resolve(options_.root, existing);
  if (source.error != kDosOk) return source.error;
  if (source.device != DosDevice::kNone) return kDosAccessDenied;
  if (!source.exists) return kDosFileNotFound;
  if (!S_ISREG(source.info.st_mode)) return kDosAccessDenied;
  Resolved target = Resolve(options_.root, newName);
  if (target.error != kDosOk) return target.error;
  if (target.device != DosDevice::kNone) return kDosAccessDenied;
  if (target.exists) return kDosFileExists;
  const DosCritical met = FlushFilesOf(source.info);
  // The second name is for the file a link leads to, not for the link.
  if (link(source.file.c_str(), target.host.c_str()) != 0) {
    const int error = errno;
    if (error == EEXIST) return AfterCritical(met, kDosFileExists);
    // No hard links here (a FAT drive, a protected link, too many links).
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == EXDEV || error == ENOSYS)
      return AfterCritical(met, kDosInvalidFunction);
    return AfterCritical(met, HostFailure(error));
  }
  return AfterCritical(met, kDosOk);
}

void HostDos::DiskReset() {
  for (auto& [handle, file] : files_) {
    FlushFile(*file);
    if (file->fd >= 0 && file->written) fsync(file->fd);
  }
  int root = open(options_.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root >= 0) {
    syncfs(root);
    close(root);
  } else {
    sync();
  }
}

}  // namespace pc

namespace pc {

// flock(2) on a descriptor of the file or directory itself: no lock file is
// made, a read-only file or directory can be locked, and the kernel drops
// the lock with the last descriptor, so a killed run leaves none behind.
// Locks conflict between processes and between descriptors of one process,
// so two HostDos objects on one folder are two runs. A file system that
// keeps no locks (ENOLCK, EOPNOTSUPP) gives access denied.
DosStatus HostDos::LockFile(std::string_view name, DosLockMode mode, DosHandle& lock) {
  lock = -1;
  // A directory may be named with its trailing backslash ("\\", "\\BOOTFLIP\\").
  std::string named(name);
  if (!named.empty() && (named.back() == '\\' || named.back() == '/')) named += '.';
  Resolved resolved = Resolve(options_.root, named);
  if (resolved.error != kDosOk) return resolved.error;
  if (resolved.device != DosDevice::kNone) return kDosAccessDenied;
  if (!resolved.exists) return kDosFileNotFound;
  int fd = open(resolved.host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return HostFailure(errno);
  int operation = (mode == DosLockMode::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  int result = 0;
  do result = flock(fd, operation);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? kDosLockViolation : kDosAccessDenied;
  }
  DosHandle handle = kFirstLockHandle;
  while (locks_.count(handle) != 0) ++handle;
  locks_[handle] = fd;
  lock = handle;
  return kDosOk;
}

DosStatus HostDos::Unlock(DosHandle lock) {
  auto at = locks_.find(lock);
  if (at == locks_.end()) return kDosInvalidHandle;
  close(at->second);  // closing the only descriptor drops the flock
  locks_.erase(at);
  return kDosOk;
}

DosStatus HostDos::FileState(std::string_view name, DosFileState& state) {
  state = {};
  Resolved resolved = Resolve(options_.root, name);
  if (resolved.error != kDosOk) return resolved.error;
  if (resolved.device != DosDevice::kNone) return kDosAccessDenied;
  if (!resolved.exists) return kDosFileNotFound;
  // What this run's handles hold for writing is part of the file's state.
  const DosCritical met = FlushFilesOf(resolved.info);
  struct stat info {};
  if (stat(resolved.host.c_str(), &info) != 0) return AfterCritical(met, HostFailure(errno));
  state.size = info.st_size;
  state.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  state.device = info.st_dev;
  state.inode = info.st_ino;
  return AfterCritical(met, kDosOk);
}

}  // namespace pc
