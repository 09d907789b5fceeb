/*
 * Keeps one block that serves either as read-ahead or as write-behind, with writing_ telling
 * which, so switching direction first flushes or drops what it holds. Read and Write copy through
 * the block and go to ReadDirect and WriteDirect for large requests or once buffering is off.
 * Write holds bytes only where the file already has room or Reserve has just obtained it. Finish
 * belongs before the caller closes the descriptor, since it writes out the held bytes and gives
 * back unused room.
 */
#include "pc/host/host_file_buffer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace pc {

namespace {

// Room is reserved ahead of the writes in steps that grow with the file,
// up to this much, so that a large file takes few reservations.
constexpr off_t kMaxReserveAhead = 8 * 1024 * 1024;

// A quota or file-size limit counts as a full disk too. Flush uses this to turn such errors into
// EIO.
bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

}  // namespace

// The existing bytes are taken to have their room already, so overwriting them needs no
// reservation.
HostFileBuffer::HostFileBuffer(int fd, off_t size)
    : fd_(fd), size_(size), reserved_(size) {}

// Neither flushes nor closes the descriptor: bytes still held here are lost unless Flush or Finish
// ran before.
HostFileBuffer::~HostFileBuffer() = default;

unsigned char* HostFileBuffer::Block() {
  if (!block_) block_ = std::make_unique_for_overwrite<unsigned char[]>(kBlockSize);
  return block_.get();
}

// Loops over short reads and interrupted calls until count is met or the file ends. On an error
// position_ stays where it was, even if some bytes arrived.
int HostFileBuffer::ReadDirect(unsigned char* bytes, std::size_t count, std::size_t& got) {
  got = 0;
  while (got < count) {
    ssize_t n = pread(fd_, bytes + got, count - got, position_ + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  position_ += static_cast<off_t>(got);
  return 0;
}

int HostFileBuffer::Read(void* bytes, std::size_t count, std::size_t& got) {
  got = 0;
  auto* out = static_cast<unsigned char*>(bytes);
  if (!buffering_) return ReadDirect(out, count, got);
  // Held writes must reach the file first, or the read would miss them; the block is then free for
  // read-ahead.
  if (writing_) {
    if (int error = Flush(); error != 0) return error;
    writing_ = false;
    length_ = 0;
  }
  while (got < count) {
    off_t blockEnd = blockStart_ + static_cast<off_t>(length_);
    if (position_ >= blockStart_ && position_ < blockEnd) {
      std::size_t n = std::min(count - got, static_cast<std::size_t>(blockEnd - position_));
      std::memcpy(out + got, Block() + (position_ - blockStart_), n);
      position_ += static_cast<off_t>(n);
      got += n;
      continue;
    }
    // A request of a block or more gains nothing from the extra copy, so it goes straight to the
    // caller's memory.
    if (count - got >= kBlockSize) {
      std::size_t direct = 0;
      int error = ReadDirect(out + got, count - got, direct);
      got += direct;
      return error;
    }
    blockStart_ = position_;
    length_ = 0;
    // ReadDirect advances position_ by all it read ahead, but the caller has consumed none of it
    // yet, so the position is put back. length_ is already 0, so a failed read leaves no stale
    // bytes to serve.
    off_t keep = position_;
    std::size_t filled = 0;
    int error = ReadDirect(Block(), kBlockSize, filled);
    position_ = keep;
    if (error != 0) return error;
    length_ = filled;
    if (filled == 0) break;  // end of file
  }
  return 0;
}

// Unlike ReadDirect, this advances position_ past the bytes that got through even when it fails,
// and written reports them.
int HostFileBuffer::WriteDirect(const unsigned char* bytes, std::size_t count, std::size_t& written) {
  written = 0;
  int error = 0;
  while (written < count) {
    ssize_t n = pwrite(fd_, bytes + written, count - written, position_ + static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  position_ += static_cast<off_t>(written);
  size_ = std::max(size_, position_);
  reserved_ = std::max(reserved_, position_);
  return error;
}

bool HostFileBuffer::Reserve(off_t end) {
  if (!canReserve_) return false;
  // The step equals the end offset, between 256 KiB and 8 MiB: an end of 100 reserves to 262,244,
  // an end of 1 MiB to 2 MiB, an end of 20 MiB to 28 MiB.
  off_t ahead = std::clamp<off_t>(end, kBlockSize, kMaxReserveAhead);
  off_t target = std::min<off_t>(end + ahead, INT32_MAX);
  if (target < end) return false;
  rlimit limit{};
  // Reserved room beyond the process's file-size limit could not be written later, so such bytes
  // must not be held.
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(target) > limit.rlim_cur)
    return false;
  // The length is positive because Write calls this only when end is past reserved_. An
  // unsupported call is not tried again; other failures, such as a full disk, may pass and are
  // retried.
  if (fallocate(fd_, FALLOC_FL_KEEP_SIZE, reserved_, target - reserved_) != 0) {
    if (errno == EOPNOTSUPP || errno == ENOSYS) canReserve_ = false;
    return false;
  }
  reserved_ = target;
  reservedBeyondEnd_ = true;
  return true;
}

int HostFileBuffer::Write(const void* bytes, std::size_t count, std::size_t& written) {
  written = 0;
  const auto* in = static_cast<const unsigned char*>(bytes);
  if (!buffering_) return WriteDirect(in, count, written);
  if (!writing_) {  // what was read ahead is no longer needed
    writing_ = true;
    length_ = 0;
  }
  off_t end = position_ + static_cast<off_t>(count);
  // Held bytes come before this position, so they go out first, and if that fails nothing of the
  // new request is written.
  if (count >= kBlockSize || (end > reserved_ && !Reserve(end))) {
    if (int error = Flush(); error != 0) return error;
    return WriteDirect(in, count, written);
  }
  // With 262,100 bytes held, 100 more would pass 262,144, so the block goes out and the new bytes
  // start the next one. Flush resets the start and length, hence the copies.
  if (length_ + count > kBlockSize) {
    const off_t heldFrom = blockStart_;
    const std::size_t held = length_;
    if (int error = Flush(); error != 0) return error;
    StartWriteback(heldFrom, held);
  }
  if (length_ == 0) blockStart_ = position_;
  std::memcpy(Block() + length_, in, count);
  length_ += count;
  position_ = end;
  size_ = std::max(size_, end);
  written = count;
  return 0;
}

int HostFileBuffer::Flush() {
  if (!writing_ || length_ == 0) return 0;
  // WriteDirect writes at position_, so it is lent the block's start and then restored, on failure
  // as well.
  off_t keep = position_;
  position_ = blockStart_;
  std::size_t written = 0;
  int error = WriteDirect(Block(), length_, written);
  if (error == 0 && written < length_) error = ENOSPC;
  position_ = keep;
  length_ = 0;
  blockStart_ = position_;
  // Bytes the caller was told were written did not reach the disk: that is
  // a failure of the device, never a short write.
  return IsDiskFull(error) ? EIO : error;
}

void HostFileBuffer::StartWriteback(off_t from, std::size_t count) {
  // Only a head start, so its result is not looked at: a failing write
  // shows at the commit, which waits for it.
  sync_file_range(fd_, from, static_cast<off_t>(count), SYNC_FILE_RANGE_WRITE);
}

// Held writes go out before the cut, and read-ahead is dropped because it may contain bytes beyond
// the new end.
int HostFileBuffer::Truncate() {
  int error = Flush();
  length_ = 0;
  if (error != 0) return error;
  if (ftruncate(fd_, position_) != 0) return errno;
  size_ = position_;
  reserved_ = position_;  // cutting gives back the room beyond the end too
  reservedBeyondEnd_ = false;
  return 0;
}

int HostFileBuffer::Finish() {
  int error = Flush();
  if (reservedBeyondEnd_) {
    reservedBeyondEnd_ = false;
    struct stat info {};
    // Reserving left the file's size alone, so cutting to that same size removes no data, only the
    // room past it. The flush must come first, as its bytes may still need that room.
    if (fstat(fd_, &info) == 0 && ftruncate(fd_, info.st_size) != 0 && error == 0) error = errno;
    reserved_ = info.st_size;
  }
  return error;
}

// Buffering ends even when the flush fails, and the read-ahead goes too, since another handle may
// change those bytes.
int HostFileBuffer::StopBuffering() {
  int error = Flush();
  length_ = 0;
  writing_ = false;
  buffering_ = false;
  return error;
}

}  // namespace pc
