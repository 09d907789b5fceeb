// The buffer beneath the DOS reads and writes of one open disk file:
// read-ahead and write-behind in blocks, so that a run of small sequential
// calls costs one system call per block instead of one (and a seek) per
// call. The file position is kept here; the host file is read and written
// at explicit offsets.
//
// Bytes held for writing are already promised to the caller, so before it
// takes them the buffer reserves their room on the disk (without changing
// the file's size); where no room can be reserved (a full disk, a file-size
// limit, a file system without reservations) the write goes straight to
// the file, so that a full disk still shows as a short write of exactly
// the bytes that fit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pc {

class HostFileBuffer {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;

  // fd stays the caller's; size is the file's size now.
  HostFileBuffer(int fd, off_t size);
  ~HostFileBuffer();
  HostFileBuffer(const HostFileBuffer&) = delete;
  HostFileBuffer& operator=(const HostFileBuffer&) = delete;

  // Reads up to count bytes at the position (fewer only at the end of the
  // file); 0 or the errno of the failure.
  int Read(void* bytes, std::size_t count, std::size_t& got);
  // Writes count bytes at the position; 0 with written < count for a full
  // disk, else 0 or the errno of the failure (written: what reached the file
  // or the buffer before it).
  int Write(const void* bytes, std::size_t count, std::size_t& written);
  // Cuts the file at the position.
  int Truncate();
  // Writes out what is held for writing; 0 or the errno of the failure
  // (the bytes held are dropped then: the failure is their report).
  int Flush();
  // Flush, then gives back the room reserved beyond the end of the file.
  int Finish();
  // From now on every call goes to the file at once (another handle has
  // the same file open, and must see every write).
  int StopBuffering();

  off_t Position() const { return position_; }
  bool HoldsWrites() const { return writing_ && length_ > 0; }

 private:
  int ReadDirect(unsigned char* bytes, std::size_t count, std::size_t& got);
  int WriteDirect(const unsigned char* bytes, std::size_t count, std::size_t& written);
  // Room on the disk up to at least end, reserved ahead; false when none.
  bool Reserve(off_t end);
  // Lets the disk start taking a full block just written while the next
  // ones are made, so that a commit of a large file waits only for its end.
  void StartWriteback(off_t from, std::size_t count);

  int fd_;
  // Made at the first buffered read or write: a handle opened only for
  // its size or stamp never takes it.
  unsigned char* Block();

  std::unique_ptr<unsigned char[]> block_;
  off_t blockStart_ = 0;     // file offset of block_[0]
  std::size_t length_ = 0;   // bytes of block_ in use
  bool writing_ = false;     // block_ holds bytes to write (else bytes read)
  bool buffering_ = true;
  off_t size_;               // the file's size, bytes held for writing included
  off_t reserved_;           // room exists on the disk up to here
  bool reservedBeyondEnd_ = false;
  bool canReserve_ = true;
  off_t position_ = 0;
};

}  // namespace pc
