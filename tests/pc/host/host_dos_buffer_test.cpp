// The buffer beneath the host DOS calls: what it holds reaches the file at
// every point where DOS would show it, and reads never see stale bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/host/host_dos.h"
#include "pc/host/host_file_buffer.h"
#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

// Bytes that differ from block to block, so that a misplaced block shows.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 7 + i / 997) % 251);
  return text;
}

class HostDosBufferTest : public testing::Test {
 protected:
  DosHandle OpenOrCreate(std::string_view name, bool create) {
    DosHandle handle = -1;
    EXPECT_EQ(create ? dos.Create(name, handle) : dos.Open(name, handle), kDosOk);
    return handle;
  }
  void Put(DosHandle handle, std::string_view text) {
    std::uint16_t written = 0;
    EXPECT_EQ(dos.Write(handle, text.data(), static_cast<std::uint16_t>(text.size()), written), kDosOk);
    EXPECT_EQ(written, text.size());
  }
  std::string Get(DosHandle handle, std::uint16_t count) {
    std::string text(count, '\0');
    std::uint16_t got = 0;
    EXPECT_EQ(dos.Read(handle, text.data(), count, got), kDosOk);
    text.resize(got);
    return text;
  }

  VirtualPc vpc;
  HostDos& dos = vpc.hostDos();
};

TEST_F(HostDosBufferTest, PiecesOfEverySizeCrossBlocksAndComeBackInOrder) {
  const std::string content = Pattern(3 * HostFileBuffer::kBlockSize + 12345);
  DosHandle out = OpenOrCreate("BIG.BIN", true);
  // Small pieces and, now and then, the largest a DOS call takes.
  const std::size_t pieces[] = {3200, 1, 2048, 65535, 7, 3200, 3200};
  for (std::size_t at = 0, i = 0; at < content.size(); at += pieces[i], i = (i + 1) % std::size(pieces))
    Put(out, std::string_view(content).substr(at, pieces[i]));
  ASSERT_EQ(dos.Close(out), kDosOk);
  EXPECT_EQ(vpc.ReadFile("BIG.BIN"), content);

  DosHandle in = OpenOrCreate("BIG.BIN", false);
  std::string back;
  for (std::uint16_t count : {2048, 65535, 1, 2048}) back += Get(in, count);
  for (std::string piece; !(piece = Get(in, 2048)).empty();) back += piece;
  EXPECT_EQ(back, content);
  EXPECT_EQ(dos.Close(in), kDosOk);
}

// Calls larger than a block (no DOS call is) go past the buffer, in order
// with what it holds.
TEST(HostFileBufferTest, CallsLargerThanABlockKeepTheirPlace) {
  VirtualPc vpc;
  vpc.WriteFile("RAW.BIN", "");
  int fd = open((vpc.Root() / "RAW.BIN").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string content = Pattern(2 * HostFileBuffer::kBlockSize + 99);
  {
    HostFileBuffer buffer(fd, 0);
    std::size_t done = 0;
    ASSERT_EQ(buffer.Write(content.data(), 10, done), 0);  // held
    ASSERT_EQ(buffer.Write(content.data() + 10, content.size() - 20, done), 0);  // past the buffer
    ASSERT_EQ(buffer.Write(content.data() + content.size() - 10, 10, done), 0);
    ASSERT_EQ(buffer.Finish(), 0);
  }
  EXPECT_EQ(vpc.ReadFile("RAW.BIN"), content);
  {
    HostFileBuffer buffer(fd, static_cast<off_t>(content.size()));
    std::string back(content.size(), '\0');
    std::size_t got = 0;
    ASSERT_EQ(buffer.Read(back.data(), 5, got), 0);  // the first block read ahead
    ASSERT_EQ(buffer.Read(back.data() + 5, content.size() - 5, got), 0);
    EXPECT_EQ(got, content.size() - 5);
    EXPECT_EQ(back, content);
  }
  close(fd);
}

TEST_F(HostDosBufferTest, AWriteAfterAReadLandsAtThePositionAndIsReadAround) {
  vpc.WriteFile("MIX.TXT", "0123456789");
  DosHandle handle = OpenOrCreate("MIX.TXT", false);
  EXPECT_EQ(Get(handle, 3), "012");  // the whole file is read ahead
  Put(handle, "ab");
  EXPECT_EQ(Get(handle, 2), "56") << "not the bytes read ahead, nor the end of the file";
  Put(handle, "Z");
  EXPECT_EQ(Get(handle, 10), "89");
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("MIX.TXT"), "012ab56Z89");
}

TEST_F(HostDosBufferTest, HeldWritesShowWhereverDosWouldShowThem) {
  // The size and the stamp of the handle that holds them.
  DosHandle handle = OpenOrCreate("HELD.TXT", true);
  Put(handle, "twelve bytes");
  std::int32_t size = 0;
  EXPECT_EQ(dos.FileSize(handle, size), kDosOk);
  EXPECT_EQ(size, 12);

  // Another handle on the same file reads them, and its writes show to the first.
  DosHandle other = OpenOrCreate("held.txt", false);
  EXPECT_EQ(Get(other, 6), "twelve");
  Put(other, "-");
  Put(handle, "+");
  EXPECT_EQ(Get(other, 20), "bytes+");
  EXPECT_EQ(dos.Close(other), kDosOk);

  // DiskReset writes them out, the handle stays usable.
  Put(handle, " more");
  dos.DiskReset();
  EXPECT_EQ(vpc.ReadFile("HELD.TXT"), "twelve-bytes+ more");
  EXPECT_EQ(dos.Close(handle), kDosOk);

  // A rename of a file whose handle still holds writes takes them along.
  handle = OpenOrCreate("BOOTFLIP.TMP", true);
  Put(handle, "replacement");
  EXPECT_EQ(dos.Rename("BOOTFLIP.TMP", "HELD.TXT"), kDosOk);
  EXPECT_EQ(vpc.ReadFile("HELD.TXT"), "replacement");
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("HELD.TXT"), "replacement");

  // Creating the file again empties it, also of what another handle held.
  handle = OpenOrCreate("HELD.TXT", false);
  Put(handle, "REPLACE");
  DosHandle again = OpenOrCreate("HELD.TXT", true);
  Put(again, "new");
  EXPECT_EQ(dos.Close(again), kDosOk);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("HELD.TXT"), "new");

  // The end of the program closes what is still open.
  handle = OpenOrCreate("LEFT.TXT", true);
  Put(handle, "left open");
  dos.CloseAll();
  EXPECT_EQ(vpc.ReadFile("LEFT.TXT"), "left open");
  std::uint16_t written = 0;
  EXPECT_EQ(dos.Write(handle, "x", 1, written), kDosInvalidHandle);
}

TEST_F(HostDosBufferTest, RoomReservedForHeldWritesIsGivenBackAtClose) {
  DosHandle handle = OpenOrCreate("SMALL.TXT", true);
  Put(handle, "a few bytes");
  ASSERT_EQ(dos.Close(handle), kDosOk);
  struct stat info {};
  ASSERT_EQ(stat((vpc.Root() / "SMALL.TXT").c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 11);
  EXPECT_LT(info.st_blocks * 512, static_cast<blkcnt_t>(HostFileBuffer::kBlockSize))
      << "the disk room reserved ahead of the writes stays taken";
}

}  // namespace
}  // namespace pc
