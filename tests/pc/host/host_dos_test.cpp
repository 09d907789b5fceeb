// The DOS file services over a host folder: name mapping and confinement,
// devices, the read-only attribute, result codes, stamps.
#include "pc/host/host_dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// The names in a host folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order; the sort lets callers compare with a literal list. It
  // goes by byte value, so capitals come first: "BOOTFLIP", "Config.Sys", "sub".
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test a fresh drive whose host names mix upper and lower case, so a DOS name in
// another spelling is found only when case is ignored. The helpers go through the DOS calls, while
// vpc.ReadFile looks at the same files from the host's side.
class HostDosTest : public testing::Test {
 protected:
  void SetUp() override {
    vpc.BuildDrive({{"Config.Sys", "FILES=20\r\n"},
                    {"BOOTFLIP/config.dos", "DOS=HIGH\r\n"},
                    {"sub/deep/File.txt", "deep"}});
  }

  // Opens, reads everything and closes; the content, or nothing when the
  // file would not open.
  std::optional<std::string> ReadThrough(std::string_view name) {
    DosHandle handle = -1;
    if (dos.Open(name, handle) != kDosOk) return std::nullopt;
    std::string content;
    char buffer[7];  // small, so that reads take several calls
    std::uint16_t got = 0;
    // The end of the file is a successful read of zero bytes, not an error, so the loop needs one
    // call more than the data. The ten bytes of Config.Sys arrive as 7, 3 and 0.
    do {
      EXPECT_EQ(dos.Read(handle, buffer, sizeof buffer, got), kDosOk);
      content.append(buffer, got);
    } while (got > 0);
    EXPECT_EQ(dos.Close(handle), kDosOk);
    return content;
  }

  // Returns the code of a Create that failed, or else that of the Close; a short or failed write
  // shows as a test failure instead. The content must stay below 65536 bytes, because the count is
  // cast to 16 bits and 65536 would become 0.
  DosStatus CreateWith(std::string_view name, std::string_view content) {
    DosHandle handle = -1;
    const DosStatus result = dos.Create(name, handle);
    if (result != kDosOk) return result;
    std::uint16_t written = 0;
    EXPECT_EQ(dos.Write(handle, content.data(), static_cast<std::uint16_t>(content.size()), written), kDosOk);
    EXPECT_EQ(written, content.size());
    return dos.Close(handle);
  }

  // Takes the host's spelling of the name, with forward slashes, not a DOS name. Clearing the
  // write bits is what the DOS calls see as the read-only attribute.
  void MakeReadOnly(const std::string& relative) { chmod((vpc.Root() / relative).c_str(), 0444); }

  VirtualPc vpc;
  // Bound to the HostDos inside vpc, so vpc has to be declared first.
  HostDos& dos = vpc.hostDos();
};

TEST_F(HostDosTest, DosNamesMapIntoTheRootCaseInsensitivelyAndNeverLeaveIt) {
  struct Case {
    const char* dosName;
    std::optional<std::string> host;  // relative to the root; nothing: not on drive C:
  };
  // A part that exists takes the host's spelling and one that does not keeps the spelling given,
  // so "\BOOTFLIP\..\..\..\SUB\NEW.TXT" becomes "sub/NEW.TXT", with ".." at the root staying at
  // the root. The file and even its folder may be missing, as for NODIR. Other drives, devices,
  // wildcards, a trailing backslash and an empty name have no host path.
  const Case cases[] = {
      {"CONFIG.SYS", "Config.Sys"},
      {"c:\\config.sys", "Config.Sys"},
      {"C:CONFIG.SYS", "Config.Sys"},
      {"\\BOOTFLIP\\CONFIG.DOS", "BOOTFLIP/config.dos"},
      {"bootflip/Config.Dos", "BOOTFLIP/config.dos"},
      {"SUB\\DEEP\\FILE.TXT", "sub/deep/File.txt"},
      {"\\BOOTFLIP\\..\\CONFIG.SYS", "Config.Sys"},
      {".\\BOOTFLIP\\.\\CONFIG.DOS", "BOOTFLIP/config.dos"},
      {"..\\..\\X", "X"},
      {"\\BOOTFLIP\\..\\..\\..\\SUB\\NEW.TXT", "sub/NEW.TXT"},
      {"New.Txt", "New.Txt"},
      {"CAF\x90.TXT", "CAF\xC3\x89.TXT"},  // PC character 90h is the host's UTF-8 capital E acute
      {"NODIR\\NEW.TXT", "NODIR/NEW.TXT"},
      {"D:\\CONFIG.SYS", std::nullopt},
      {"a:config.sys", std::nullopt},
      {"NUL", std::nullopt},
      {"BOOTFLIP\\prn.txt", std::nullopt},
      {"*.SYS", std::nullopt},
      {"CONFIG.SYS\\", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dosName);
    std::optional<fs::path> host = dos.HostPath(c.dosName);
    if (c.host) {
      ASSERT_TRUE(host.has_value());
      // Paths compare by their text, so a result that reaches the right file in another spelling
      // fails here.
      EXPECT_EQ(*host, vpc.Root() / *c.host);
    } else {
      EXPECT_FALSE(host.has_value());
    }
  }
  // A name with a NUL inside never reaches the host cut short.
  EXPECT_FALSE(dos.HostPath(std::string_view("CONFIG.SYS\0X", 12)).has_value());
}

TEST_F(HostDosTest, DotDotAtTheRootCreatesInsideTheRoot) {
  EXPECT_EQ(CreateWith("..\\..\\ESCAPE.TXT", "x"), kDosOk);
  EXPECT_TRUE(vpc.FileExists("ESCAPE.TXT"));
  // Looks one level above the root through the host, as no DOS name can reach there.
  EXPECT_FALSE(fs::exists(vpc.Root().parent_path() / "ESCAPE.TXT"));
  EXPECT_EQ(ReadThrough("\\ESCAPE.TXT"), "x");
}

// A folder beside the drive's, taken away again with the test.
class OutsideFolder {
 public:
  // The folder's path begins with the whole text of the root's path: for a root "/tmp/a" it is
  // "/tmp/a-outside". A confinement check that compared plain text prefixes would therefore take
  // it for part of the drive.
  explicit OutsideFolder(const fs::path& root) : path_(root.string() + "-outside") {
    fs::create_directories(path_);
  }
  ~OutsideFolder() {
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// No name leads out of the drive's folder, whatever links lie on the way:
// every call finds no way there, and nothing outside is read or made.
TEST_F(HostDosTest, LinksLeadingOutOfTheDriveAreNoWayOnIt) {
  OutsideFolder outside(vpc.Root());
  {
    // The temporary stream closes at the end of the statement, so the content is in the file
    // before a link to it is followed.
    std::ofstream(outside.Path() / "S.TXT") << "outside";
  }
  fs::create_directory_symlink(outside.Path(), vpc.Root() / "OUT");
  // A relative target is resolved from the folder that holds the link, so ".." here steps from the
  // root to its parent. This covers a way out that does not start with an absolute path.
  fs::create_directory_symlink(fs::path("..") / outside.Path().filename(), vpc.Root() / "REL");
  fs::create_symlink(outside.Path() / "S.TXT", vpc.Root() / "S.TXT");
  fs::create_symlink(outside.Path() / "NEW.TXT", vpc.Root() / "NEW.TXT");  // dangling
  // Points to itself, so following it never reaches a file; the calls report it like a link that
  // leads out.
  fs::create_symlink("LOOP", vpc.Root() / "LOOP");
  fs::create_directory_symlink("sub", vpc.Root() / "INSIDE");  // stays on the drive

  for (const char* name : {"OUT\\S.TXT", "out/s.txt", "REL\\S.TXT", "S.TXT", "NEW.TXT", "OUT\\NEW.TXT", "LOOP"}) {
    SCOPED_TRACE(name);
    DosHandle handle = -1;
    EXPECT_EQ(dos.OpenRead(name, handle), kDosPathNotFound);
    EXPECT_EQ(dos.Open(name, handle), kDosPathNotFound);
    EXPECT_EQ(dos.Create(name, handle), kDosPathNotFound);
    EXPECT_EQ(dos.CreateNew(name, handle), kDosPathNotFound);
    EXPECT_EQ(dos.Erase(name), kDosPathNotFound);
    // The link is tried both as the target and as the source of a rename. As Config.Sys is the
    // source in each round, one rename that went through would also break the rounds after it and
    // the content check below.
    EXPECT_EQ(dos.Rename("Config.Sys", name), kDosPathNotFound);
    EXPECT_EQ(dos.Rename(name, "MOVED.TXT"), kDosPathNotFound);
  }
  // The list would also show a NEW.TXT made through the dangling link, or the loss of S.TXT.
  EXPECT_EQ(Entries(outside.Path()), std::vector<std::string>{"S.TXT"});
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "FILES=20\r\n");
  // Links are not refused as such: one whose target stays on the drive is followed, and the parts
  // behind it are still matched without regard to case.
  EXPECT_EQ(ReadThrough("INSIDE\\DEEP\\FILE.TXT"), "deep");
}

TEST_F(HostDosTest, MakeDirectoryMakesOneFolderWhereNoneIs) {
  EXPECT_EQ(dos.MakeDirectory("\\NEW"), kDosOk);
  EXPECT_TRUE(fs::is_directory(vpc.Root() / "NEW"));
  EXPECT_EQ(dos.MakeDirectory("c:/new/sub"), kDosOk);  // any spelling of the folder it goes in
  EXPECT_TRUE(fs::is_directory(vpc.Root() / "NEW" / "sub"));
  // A name already taken, by a folder, a file or a device, gives kDosAccessDenied. A missing
  // parent, another drive and the root itself, which leaves no name to make, give
  // kDosPathNotFound.
  struct Case {
    const char* name;
    int result;
  } cases[] = {{"\\NEW", kDosAccessDenied},        {"\\bootflip", kDosAccessDenied},
               {"\\CONFIG.SYS", kDosAccessDenied}, {"\\NUL", kDosAccessDenied},
               {"\\NONE\\SUB", kDosPathNotFound},  {"\\", kDosPathNotFound},
               {"D:\\X", kDosPathNotFound}};
  for (const Case& c : cases) EXPECT_EQ(dos.MakeDirectory(c.name), c.result) << c.name;
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "FILES=20\r\n");
  EXPECT_FALSE(fs::exists(vpc.Root() / "NONE"));
}

TEST_F(HostDosTest, OpenAndEraseResultCodes) {
  vpc.WriteFile("LOCKED.TXT", "keep");
  MakeReadOnly("LOCKED.TXT");
  struct Case {
    const char* name;
    int open;
    int erase;
  };
  // kDosFileNotFound is kept for a plain name missing from a folder that exists. Trouble on the
  // way to the name, or a name that cannot be a file name, gives kDosPathNotFound; something that
  // is there but may not be opened for writing or erased gives kDosAccessDenied.
  const Case cases[] = {
      {"MISSING.TXT", kDosFileNotFound, kDosFileNotFound},
      {"NODIR\\FILE.TXT", kDosPathNotFound, kDosPathNotFound},
      {"CONFIG.SYS\\FILE.TXT", kDosPathNotFound, kDosPathNotFound},  // a file on the way
      {"D:\\CONFIG.SYS", kDosPathNotFound, kDosPathNotFound},
      {"BOOTFLIP", kDosAccessDenied, kDosAccessDenied},  // a directory
      {"BOOTFLIP\\..", kDosAccessDenied, kDosAccessDenied},
      {"LOCKED.TXT", kDosAccessDenied, kDosAccessDenied},
      {"CONF?G.SYS", kDosPathNotFound, kDosPathNotFound},
      {"", kDosPathNotFound, kDosPathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DosHandle handle = 99;
    // The whole status is kept because comparing it with a code does not look at its critical
    // part, which is checked separately below.
    const DosStatus opened = dos.Open(c.name, handle);
    EXPECT_EQ(opened, c.open);
    EXPECT_FALSE(opened.critical) << "a name that leads nowhere is no device error";
    EXPECT_EQ(dos.Erase(c.name), c.erase);
  }
  EXPECT_EQ(vpc.ReadFile("LOCKED.TXT"), "keep");
  EXPECT_TRUE(fs::is_directory(vpc.Root() / "BOOTFLIP"));
}

TEST_F(HostDosTest, ReadOnlyAttributeHoldsAlsoForRoot) {
  // The tests may run as root, for whom the host itself would allow writing.
  vpc.WriteFile("RO.SYS", "original");
  MakeReadOnly("RO.SYS");
  DosHandle handle = -1;
  EXPECT_EQ(dos.Open("RO.SYS", handle), kDosAccessDenied);
  EXPECT_EQ(dos.Create("ro.sys", handle), kDosAccessDenied);
  EXPECT_EQ(dos.Erase("RO.SYS"), kDosAccessDenied);
  // A rename replaces its target, so the target's attribute forbids it, and the source has to stay
  // in place with its content.
  EXPECT_EQ(dos.Rename("CONFIG.SYS", "RO.SYS"), kDosAccessDenied);
  EXPECT_EQ(vpc.ReadFile("RO.SYS"), "original");
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "FILES=20\r\n");
  // The attribute does not keep a read-only file from being renamed.
  EXPECT_EQ(dos.Rename("RO.SYS", "RO.OLD"), kDosOk);
  EXPECT_EQ(vpc.ReadFile("RO.OLD"), "original");
}

TEST_F(HostDosTest, OpenReadReadsAReadOnlyFileAndRefusesWrites) {
  vpc.WriteFile("RO.SYS", "original");
  MakeReadOnly("RO.SYS");
  DosHandle handle = -1;
  ASSERT_EQ(dos.OpenRead("ro.sys", handle), kDosOk);
  char buffer[16];
  std::uint16_t got = 0;
  EXPECT_EQ(dos.Read(handle, buffer, sizeof buffer, got), kDosOk);
  EXPECT_EQ(std::string(buffer, got), "original");
  // Starts at 7 to show that a refused write sets the count to zero instead of leaving it alone.
  std::uint16_t written = 7;
  EXPECT_EQ(dos.Write(handle, "x", 1, written), kDosAccessDenied);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(dos.Write(handle, "", 0, written), kDosAccessDenied) << "a write of nothing would cut the file";
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("RO.SYS"), "original");
  // A writable file opened for reading is not changed through the handle either.
  ASSERT_EQ(dos.OpenRead("CONFIG.SYS", handle), kDosOk);
  EXPECT_EQ(dos.Write(handle, "x", 1, written), kDosAccessDenied);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "FILES=20\r\n");
  EXPECT_EQ(dos.OpenRead("MISSING.SYS", handle), kDosFileNotFound);
  EXPECT_EQ(dos.OpenRead("NODIR\\X.SYS", handle), kDosPathNotFound);
  EXPECT_EQ(dos.OpenRead("BOOTFLIP", handle), kDosAccessDenied);
}

TEST_F(HostDosTest, CreateNewNeverTakesAnExistingFile) {
  DosHandle handle = -1;
  // Any spelling of an existing name, a read-only file and a folder alike.
  EXPECT_EQ(dos.CreateNew("config.sys", handle), kDosFileExists);
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "FILES=20\r\n");
  vpc.WriteFile("RO.SYS", "original");
  MakeReadOnly("RO.SYS");
  EXPECT_EQ(dos.CreateNew("RO.SYS", handle), kDosFileExists);
  EXPECT_EQ(dos.CreateNew("BOOTFLIP", handle), kDosFileExists);
  // A dangling link is a name taken: creating through it would make a file elsewhere.
  fs::create_symlink(vpc.Root() / "sub" / "NOWHERE.TXT", vpc.Root() / "LINK.TXT");
  // The link's target lies on the drive, so the name counts as taken. For a dangling link that
  // leads off the drive, the same call gives kDosPathNotFound, as the test of links above expects.
  EXPECT_EQ(dos.CreateNew("LINK.TXT", handle), kDosFileExists);
  EXPECT_FALSE(fs::exists(vpc.Root() / "sub" / "NOWHERE.TXT"));

  // With the name free, the handle that comes back is open for writing and the file lands in the
  // folder named.
  ASSERT_EQ(dos.CreateNew("BOOTFLIP\\FRESH.TMP", handle), kDosOk);
  std::uint16_t written = 0;
  EXPECT_EQ(dos.Write(handle, "new", 3, written), kDosOk);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/FRESH.TMP"), "new");
  EXPECT_EQ(dos.CreateNew("NODIR\\X.TMP", handle), kDosPathNotFound);
}

TEST_F(HostDosTest, CreateEmptiesAndReusesTheExistingSpelling) {
  // The new content is shorter than the ten bytes there before, so anything left of the old file
  // would show behind "NEW".
  EXPECT_EQ(CreateWith("CONFIG.SYS", "NEW"), kDosOk);
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "NEW");
  // A second entry "CONFIG.SYS" beside "Config.Sys" would mean that the file had been made anew on
  // the case-sensitive host instead of emptied.
  EXPECT_EQ(Entries(vpc.Root()), (std::vector<std::string>{"BOOTFLIP", "Config.Sys", "sub"}));

  DosHandle handle = -1;
  ASSERT_EQ(dos.Create("config.sys", handle), kDosOk);
  std::int32_t size = -1;
  // The size is already zero before any write: Create itself empties the file.
  EXPECT_EQ(dos.FileSize(handle, size), kDosOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(dos.Close(handle), kDosOk);

  EXPECT_EQ(CreateWith("BOOTFLIP\\Config.New", "fresh"), kDosOk);
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/Config.New"), "fresh") << "a new file gets the name as given";
  EXPECT_EQ(dos.Create("NODIR\\X.TXT", handle), kDosPathNotFound);
  EXPECT_EQ(dos.Create("BOOTFLIP", handle), kDosAccessDenied);
  EXPECT_EQ(dos.Create("E:X.TXT", handle), kDosPathNotFound);
}

TEST_F(HostDosTest, RenameReplacesTheTargetAndKeepsOneSpelling) {
  vpc.WriteFile("BOOTFLIP/Config.bak", "old backup");
  EXPECT_EQ(dos.Rename("\\BOOTFLIP\\CONFIG.DOS", "bootflip\\CONFIG.BAK"), kDosOk);
  // One entry is left, in the target's old spelling although the call said "CONFIG.BAK", and it
  // holds the source's content.
  EXPECT_EQ(Entries(vpc.Root() / "BOOTFLIP"), std::vector<std::string>{"Config.bak"});
  EXPECT_EQ(vpc.ReadFile("BOOTFLIP/Config.bak"), "DOS=HIGH\r\n");

  // The same file in another spelling: nothing changes, nothing is lost.
  EXPECT_EQ(dos.Rename("CONFIG.SYS", "config.sys"), kDosOk);
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "FILES=20\r\n");

  // Moving into another directory of the drive.
  EXPECT_EQ(dos.Rename("CONFIG.SYS", "SUB\\DEEP\\CONFIG.SYS"), kDosOk);
  // No file of that name was in the new folder, so the name is spelled as the call gave it, not as
  // the source was.
  EXPECT_EQ(vpc.ReadFile("sub/deep/CONFIG.SYS"), "FILES=20\r\n");

  struct Case {
    const char* from;
    const char* to;
    int result;
  };
  // The source and its folder are told apart as for Open, and a target folder that is missing or
  // on another drive gives kDosPathNotFound. A device on either side, a directory as the target
  // and a directory as the source are refused with kDosAccessDenied.
  const Case failures[] = {
      {"MISSING.TXT", "OTHER.TXT", kDosFileNotFound},
      {"NODIR\\MISSING.TXT", "OTHER.TXT", kDosPathNotFound},
      {"SUB\\DEEP\\FILE.TXT", "NODIR\\FILE.TXT", kDosPathNotFound},
      {"SUB\\DEEP\\FILE.TXT", "D:\\FILE.TXT", kDosPathNotFound},
      {"SUB\\DEEP\\FILE.TXT", "BOOTFLIP", kDosAccessDenied},
      {"SUB\\DEEP\\FILE.TXT", "NUL", kDosAccessDenied},
      {"SUB", "SUB2", kDosAccessDenied},
      {"PRN", "PRINTER.TXT", kDosAccessDenied},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(dos.Rename(c.from, c.to), c.result);
  }
  // Four of the failed calls named this file as their source; none may have moved or lost it.
  EXPECT_EQ(vpc.ReadFile("sub/deep/File.txt"), "deep");
}

TEST_F(HostDosTest, WriteThenReadBackInPieces) {
  std::string content;
  // Runs through the byte values 0 to 250, so NUL, CR, LF and Ctrl-Z have to pass unchanged, with
  // no text translation. ReadThrough gets the 1000 bytes back as 142 reads of 7, one of 6 and one
  // of 0.
  for (int i = 0; i < 1000; ++i) content += static_cast<char>(i % 251);
  ASSERT_EQ(CreateWith("DATA.BIN", content), kDosOk);
  EXPECT_EQ(ReadThrough("data.bin"), content);
  EXPECT_EQ(vpc.ReadFile("DATA.BIN"), content);
}

// A file-size limit makes the host refuse bytes as a full disk does.
class FileSizeLimit {
 public:
  // Holds for the whole process, so the object should live no longer than the writes under test. A
  // write that starts below the limit is cut short at it; one that starts at the limit fails.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Only the soft limit is lowered. A lowered hard limit could not be raised again without
    // privilege, and the destructor has to restore the old state.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The default action of SIGXFSZ ends the process; ignored, the signal leaves the write to fail
    // with an error code.
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal gets its old action back, so no write can meet the
    // limit while the signal would end the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = nullptr;
};

TEST_F(HostDosTest, FullDiskIsAShortWriteWithoutAnError) {
  DosHandle handle = -1;
  ASSERT_EQ(dos.Create("FULL.TXT", handle), kDosOk);
  std::uint16_t first = 0, second = 99;
  {
    // Ten bytes fit: the first write takes 7, the second gets 3 of its 9, and the third gets none.
    // Each call succeeds all the same, and only the count tells how much was taken.
    FileSizeLimit limit(10);
    EXPECT_EQ(dos.Write(handle, "0123456", 7, first), kDosOk);
    EXPECT_TRUE(dos.Write(handle, "789abcdef", 9, second).ok()) << "no critical error either";
    std::uint16_t none = 99;
    EXPECT_EQ(dos.Write(handle, "more", 4, none), kDosOk);
    EXPECT_EQ(none, 0);
  }
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 3);
  // Closing reports success too, so the short counts above are the one sign a caller gets of the
  // full disk.
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("FULL.TXT"), "0123456789");
}

TEST_F(HostDosTest, WritingNothingCutsTheFileAtThePosition) {
  DosHandle handle = -1;
  ASSERT_EQ(dos.Open("CONFIG.SYS", handle), kDosOk);
  char buffer[5];
  std::uint16_t got = 0, written = 99;
  ASSERT_EQ(dos.Read(handle, buffer, 5, got), kDosOk);
  EXPECT_EQ(got, 5);
  // A count of zero sets the end of the file to the handle's position. After the read of 5 bytes
  // that is 5, so "=20" and the line end go; the position counts, not how far the host may have
  // read ahead.
  EXPECT_EQ(dos.Write(handle, buffer, 0, written), kDosOk);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("Config.Sys"), "FILES");
}

TEST_F(HostDosTest, UnknownAndClosedHandlesAreInvalid) {
  DosHandle handle = -1;
  ASSERT_EQ(dos.Open("CONFIG.SYS", handle), kDosOk);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  char buffer[4] = {};
  std::uint16_t count = 0;
  std::int32_t size = 0;
  DosStamp stamp;
  bool device = false;
  // Covers a handle that was valid until its Close, numbers below 5, where the handles given out
  // begin, one that was not opened, and a negative one.
  for (DosHandle h : {handle, 0, 1, 4, 42, -1}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(dos.Read(h, buffer, 4, count), kDosInvalidHandle);
    EXPECT_EQ(dos.Write(h, buffer, 4, count), kDosInvalidHandle);
    EXPECT_EQ(dos.FileSize(h, size), kDosInvalidHandle);
    EXPECT_EQ(dos.GetStamp(h, stamp), kDosInvalidHandle);
    EXPECT_EQ(dos.SetStamp(h, stamp), kDosInvalidHandle);
    EXPECT_EQ(dos.IsDevice(h, device), kDosInvalidHandle);
    EXPECT_EQ(dos.Close(h), kDosInvalidHandle);
  }
}

TEST(HostDosHandles, HandlesStartAtFiveAndRunOutAtTheLimit) {
  VirtualPc vpc;
  vpc.WriteFile("A.TXT", "a");
  // The third option is the number of handles that may be open at once. This HostDos is separate
  // from the one in vpc but works on the same folder.
  HostDos dos(HostDosOptions{vpc.Root(), std::nullopt, 3});
  DosHandle first = -1, second = -1, third = -1, fourth = -1;
  ASSERT_EQ(dos.Open("A.TXT", first), kDosOk);
  ASSERT_EQ(dos.Create("B.TXT", second), kDosOk);
  // A device takes up a handle like a file does, so this one uses the last of the three.
  ASSERT_EQ(dos.Open("NUL", third), kDosOk);
  EXPECT_EQ((std::vector<DosHandle>{first, second, third}), (std::vector<DosHandle>{5, 6, 7}));
  EXPECT_EQ(dos.Open("A.TXT", fourth), kDosTooManyOpenFiles);
  EXPECT_EQ(dos.Create("C.TXT", fourth), kDosTooManyOpenFiles);
  // A Create without a free handle must fail before it touches the disk, or it would leave an
  // empty file behind.
  EXPECT_FALSE(vpc.FileExists("C.TXT"));
  EXPECT_EQ(dos.Close(second), kDosOk);
  ASSERT_EQ(dos.Open("A.TXT", fourth), kDosOk);
  EXPECT_EQ(fourth, 6) << "the lowest free handle is reused";
}

TEST(HostDosDevices, DeviceNamesInAnyDirectoryWithAnyExtension) {
  VirtualPc vpc;
  vpc.WriteFile("BOOTFLIP/X", "");
  // The printer's file lies on the drive itself, so the listing further down shows it beside any
  // file made by mistake under a device name.
  fs::path printer = vpc.Root() / "printer.out";
  HostDos dos(HostDosOptions{vpc.Root(), printer});
  struct Case {
    const char* name;
    int read;  // result of reading
  };
  // Reading NUL or a printer succeeds with zero bytes, like the end of a file, while CON, AUX and
  // COM4 refuse to be read. Writing succeeds on all of them. The folder, the extension, the case
  // and a closing colon make no difference to the name.
  const Case cases[] = {
      {"NUL", kDosOk},         {"nul.txt", kDosOk},          {"\\BOOTFLIP\\Nul", kDosOk},
      {"C:PRN", kDosOk},       {"lpt3.doc", kDosOk},         {"PRN:", kDosOk},
      {"CON", kDosAccessDenied}, {"BOOTFLIP\\AUX.X", kDosAccessDenied}, {"com4", kDosAccessDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DosHandle handle = -1;
    ASSERT_EQ(dos.Open(c.name, handle), kDosOk);
    bool device = false;
    EXPECT_EQ(dos.IsDevice(handle, device), kDosOk);
    EXPECT_TRUE(device);
    char buffer[8];
    // The count starts at 99 because it has to become zero in both cases, at the end of the data
    // and on a refused read.
    std::uint16_t got = 99, written = 0;
    EXPECT_EQ(dos.Read(handle, buffer, sizeof buffer, got), c.read);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(dos.Write(handle, "ab", 2, written), kDosOk);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(dos.Close(handle), kDosOk);
  }
  // Three printer names wrote "ab" each, appended; the rest went nowhere.
  EXPECT_EQ(vpc.ReadFile("printer.out"), "ababab");
  // No file named after a device was made, neither here nor in BOOTFLIP, where two of the names
  // pointed.
  EXPECT_EQ(Entries(vpc.Root()), (std::vector<std::string>{"BOOTFLIP", "printer.out"}));
  EXPECT_EQ(std::vector<std::string>{"X"}, Entries(vpc.Root() / "BOOTFLIP"));

  // Creating a device opens it for writing and empties nothing.
  DosHandle handle = -1;
  ASSERT_EQ(dos.Create("PRN", handle), kDosOk);
  std::uint16_t written = 0;
  EXPECT_EQ(dos.Write(handle, "cd", 2, written), kDosOk);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("printer.out"), "abababcd");

  // Near misses are ordinary files; a device in a missing directory is not there.
  for (const char* name : {"COM5", "LPT4.TXT", "NULL", "XPRN"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos.Create(name, handle), kDosOk);
    // Starts as true, so the check below passes only if the call really writes false.
    bool device = true;
    EXPECT_EQ(dos.IsDevice(handle, device), kDosOk);
    EXPECT_FALSE(device);
    EXPECT_EQ(dos.Close(handle), kDosOk);
  }
  // The folder is looked up before the device name counts, so NUL is found only in directories
  // that exist.
  EXPECT_EQ(dos.Open("NODIR\\NUL", handle), kDosPathNotFound);
  EXPECT_EQ(dos.Erase("NUL"), kDosAccessDenied);
}

TEST(HostDosDevices, PrinterWithoutAFileDiscards) {
  VirtualPc vpc;  // its drive has no printer file
  DosHandle handle = -1;
  ASSERT_EQ(vpc.hostDos().Create("LPT1", handle), kDosOk);
  std::uint16_t written = 0;
  EXPECT_EQ(vpc.hostDos().Write(handle, "page", 4, written), kDosOk);
  // Discarded bytes count as written; a smaller count would look like a full disk to the caller.
  EXPECT_EQ(written, 4);
  EXPECT_EQ(vpc.hostDos().Close(handle), kDosOk);
  EXPECT_TRUE(fs::is_empty(vpc.Root()));
}

TEST(HostDosDevices, PrinterThatCannotBeWrittenIsACriticalError) {
  VirtualPc vpc;
  // The folder "no" does not exist, so the printer's file cannot be made.
  HostDos dos(HostDosOptions{vpc.Root(), vpc.Root() / "no" / "printer"});
  DosHandle handle = -1;
  // Opening the printer succeeds even so: the trouble comes to light at the first write, which
  // reports both a result code and the critical error behind it. The handle stays valid and closes
  // normally.
  ASSERT_TRUE(dos.Create("PRN", handle).ok());
  std::uint16_t written = 9;
  const DosStatus wrote = dos.Write(handle, "x", 1, written);
  EXPECT_EQ(wrote, kDosWriteFailed);
  EXPECT_EQ(wrote.critical, RaisedCritical(kCriticalNotReady));
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(dos.Close(handle).ok());
}

TEST_F(HostDosTest, CurrentDirectoryIsTheRootOfC) {
  struct Case {
    char drive;
    int result;
    const char* directory;
  };
  // Drive 0 stands for the current drive, which is C:, and letters count in either case. The other
  // drives give result 15 and an empty string.
  const Case cases[] = {{0, kDosOk, "C:\\"}, {'C', kDosOk, "C:\\"}, {'c', kDosOk, "C:\\"},
                        {'A', 15, ""},       {'D', 15, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    // Filled beforehand to show that a failed call clears the string too.
    std::string directory = "junk";
    EXPECT_EQ(dos.CurrentDirectory(c.drive, directory), c.result);
    EXPECT_EQ(directory, c.directory);
  }
}

// --- stamps ------------------------------------------------------------------

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // tm counts years from 1900 and months from 0, so February 2001 is stored as 101 and 1.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether summer time applies. The zero from the initialisation would claim
  // that it does not and shift summer dates by an hour in many zones.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

void SetMtime(const fs::path& path, std::time_t seconds, long nanoseconds) {
  // The first entry is the access time, left as it is; the second sets the modification time down
  // to the nanosecond.
  timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Packs the DOS date as 7 bits of year from 1980, 4 of month and 5 of day, and the time as 5 bits
// of hour, 6 of minute and 5 of half seconds. 2001-02-03 04:05:06 gives 21 * 512 + 2 * 32 + 3 =
// 10819 and 4 * 2048 + 5 * 32 + 3 = 8355. Only the years 1980 to 2107 fit the 7 bits.
constexpr DosStamp Stamp(int year, int month, int day, int hour, int minute, int second) {
  return DosStamp{static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day),
                  static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2))};
}

TEST_F(HostDosTest, StampsAreLocalTimeInTwoSecondSteps) {
  struct Case {
    std::time_t mtime;
    DosStamp stamp;
  };
  // Odd seconds round down, so 7 becomes 6 and 59 becomes 58. Times outside the range of a stamp
  // go to its nearest end instead of wrapping round: 1970 gives the first stamp and 2120 the last.
  const Case cases[] = {
      {LocalTime(2001, 2, 3, 4, 5, 7), Stamp(2001, 2, 3, 4, 5, 6)},
      {LocalTime(1999, 12, 31, 23, 59, 59), Stamp(1999, 12, 31, 23, 59, 58)},
      {LocalTime(1980, 1, 1, 0, 0, 0), Stamp(1980, 1, 1, 0, 0, 0)},
      {LocalTime(1970, 6, 1, 12, 0, 0), Stamp(1980, 1, 1, 0, 0, 0)},  // before DOS: its first day
      {LocalTime(2107, 12, 31, 23, 59, 59), Stamp(2107, 12, 31, 23, 59, 58)},
      {LocalTime(2120, 1, 1, 0, 0, 0), Stamp(2107, 12, 31, 23, 59, 58)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mtime);
    // The fraction of 0.9 seconds must be dropped: rounded up, 23:59:59 would run into the next
    // day.
    SetMtime(vpc.Root() / "Config.Sys", c.mtime, 900000000);
    DosHandle handle = -1;
    ASSERT_EQ(dos.Open("CONFIG.SYS", handle), kDosOk);
    DosStamp stamp;
    EXPECT_EQ(dos.GetStamp(handle, stamp), kDosOk);
    EXPECT_EQ(stamp, c.stamp);
    EXPECT_EQ(dos.Close(handle), kDosOk);
  }
}

TEST_F(HostDosTest, CopyWithTheSourceStampComparesEqual) {
  // An odd second and a fraction on the source: the copy still compares equal.
  SetMtime(vpc.Root() / "Config.Sys", LocalTime(1994, 7, 8, 9, 10, 11), 700000000);
  DosHandle source = -1, target = -1;
  ASSERT_EQ(dos.Open("CONFIG.SYS", source), kDosOk);
  ASSERT_EQ(dos.Create("BOOTFLIP\\CONFIG.NEW", target), kDosOk);
  DosStamp sourceStamp;
  ASSERT_EQ(dos.GetStamp(source, sourceStamp), kDosOk);
  // The stamp is set before the data goes out, and must outlive the writes.
  ASSERT_EQ(dos.SetStamp(target, sourceStamp), kDosOk);
  char buffer[4];
  std::uint16_t got = 0, written = 0;
  // The ten bytes go over as 4, 4, 2 and 0. The last pass writes zero bytes, which cuts the target
  // at its position; as that is already its end, nothing is lost.
  do {
    ASSERT_EQ(dos.Read(source, buffer, sizeof buffer, got), kDosOk);
    ASSERT_EQ(dos.Write(target, buffer, got, written), kDosOk);
  } while (got > 0);
  DosStamp readBack;
  EXPECT_EQ(dos.GetStamp(target, readBack), kDosOk);
  EXPECT_EQ(readBack, sourceStamp) << "applied at once";
  ASSERT_EQ(dos.Close(source), kDosOk);
  ASSERT_EQ(dos.Close(target), kDosOk);

  // Opened afresh, so the stamp now comes from the file and not from anything the old handle
  // remembered.
  ASSERT_EQ(dos.Open("BOOTFLIP\\CONFIG.NEW", target), kDosOk);
  std::int32_t size = 0;
  EXPECT_EQ(dos.FileSize(target, size), kDosOk);
  EXPECT_EQ(size, 10);
  EXPECT_EQ(dos.GetStamp(target, readBack), kDosOk);
  EXPECT_EQ(readBack, sourceStamp);
  // The source's 11 seconds and their fraction come back as 10, the nearest step below.
  EXPECT_EQ(readBack, Stamp(1994, 7, 8, 9, 10, 10));
  EXPECT_EQ(dos.Close(target), kDosOk);
}

TEST_F(HostDosTest, StampSetOnAHandleLeftOpenHoldsAfterTheRun) {
  const DosStamp stamp = Stamp(2010, 10, 10, 10, 10, 10);
  {
    // A HostDos of its own, so that its destructor at the closing brace can play the end of a run
    // while the fixture's dos lives on to look at the file.
    HostDos own(HostDosOptions{vpc.Root(), std::nullopt});
    DosHandle handle = -1;
    ASSERT_EQ(own.Create("LEFTOPEN.TXT", handle), kDosOk);
    ASSERT_EQ(own.SetStamp(handle, stamp), kDosOk);
    std::uint16_t written = 0;
    // Written after the stamp was set and with no Close to follow, so ending the run has to leave
    // the data in the file and the chosen stamp on it.
    ASSERT_EQ(own.Write(handle, "late", 4, written), kDosOk);
  }  // the end of the run closes the handle
  DosHandle handle = -1;
  ASSERT_EQ(dos.Open("LEFTOPEN.TXT", handle), kDosOk);
  DosStamp readBack;
  EXPECT_EQ(dos.GetStamp(handle, readBack), kDosOk);
  EXPECT_EQ(readBack, stamp);
  EXPECT_EQ(dos.Close(handle), kDosOk);
}

TEST_F(HostDosTest, DiskResetKeepsOpenFilesUsable) {
  DosHandle handle = -1;
  ASSERT_EQ(dos.Create("FLUSH.TXT", handle), kDosOk);
  std::uint16_t written = 0;
  ASSERT_EQ(dos.Write(handle, "one", 3, written), kDosOk);
  dos.DiskReset();
  // Read from the host's side while the handle is still open, so the bytes must have left any
  // buffer by now.
  EXPECT_EQ(vpc.ReadFile("FLUSH.TXT"), "one");
  // The reset does not move the position: this write goes in at offset 3, behind "one".
  ASSERT_EQ(dos.Write(handle, "two", 3, written), kDosOk);
  EXPECT_EQ(dos.Close(handle), kDosOk);
  EXPECT_EQ(vpc.ReadFile("FLUSH.TXT"), "onetwo");
}

}  // namespace
}  // namespace pc
