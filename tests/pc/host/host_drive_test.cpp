// Host paths named as DOS files for --edit: inside the drive folder and
// 8.3 names only (spelled as on the host), refused otherwise with the reason.
#include "pc/host/host_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/virtual/virtual_pc.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

class HostDrive : public testing::Test {
 protected:
  void SetUp() override {
    vpc.BuildDrive({{"notes.txt", "n"}, {"dos/Config.Sys", "c"}, {"long folder/a.txt", "a"}});
    fs::create_directories(vpc.Root() / Deep());
  }
  // Six folders of eight letters: 56 characters of DOS name with "C:".
  static fs::path Deep() { return "DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHHHH/IIIIIIII"; }
  DosNameOfPath Name(const fs::path& path) { return DosNameOfHostPath(vpc.Root(), path); }

  VirtualPc vpc;
};

TEST_F(HostDrive, PathsInsideTheDriveGetTheirDosNames) {
  struct Case {
    fs::path path;
    const char* dosName;
  };
  const fs::path root = vpc.Root();
  const Case cases[] = {
      {root / "notes.txt", "C:\\notes.txt"},
      {root / "dos" / "Config.Sys", "C:\\dos\\Config.Sys"},
      {root / "dos" / ".." / "notes.txt", "C:\\notes.txt"},
      {root / "NEWFILE", "C:\\NEWFILE"},  // need not exist
      {root / "dos" / "new.b_k", "C:\\dos\\new.b_k"},
      {root / "a!#$%&'(" / "x.)-@", "C:\\a!#$%&'(\\x.)-@"},
      {root / Deep() / "ABCDEFG", "C:\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\IIIIIIII\\ABCDEFG"},
  };
  for (const Case& c : cases) {
    const DosNameOfPath name = Name(c.path);
    ASSERT_TRUE(name.dosName.has_value()) << c.path << ": " << name.problem;
    EXPECT_EQ(*name.dosName, c.dosName) << c.path;
  }
  // Relative to the current directory.
  const fs::path before = fs::current_path();
  fs::current_path(root / "dos");
  const DosNameOfPath relative = Name("Config.Sys");
  fs::current_path(before);
  EXPECT_EQ(relative.dosName.value_or(""), "C:\\dos\\Config.Sys");
}

TEST_F(HostDrive, PathsOutsideOrWithoutADosNameAreRefused) {
  struct Case {
    fs::path path;
    const char* reason;
  };
  const fs::path root = vpc.Root();
  const Case cases[] = {
      {root.parent_path() / "elsewhere.txt", "is not inside drive C:"},
      {root / ".." / "notes.txt", "is not inside drive C:"},
      {root, "is not inside drive C:"},
      {root / "dos", "is a directory"},
      {root / "long folder" / "a.txt", "\"long folder\" is not a DOS name"},
      {root / "toolongname.txt", "\"toolongname.txt\" is not a DOS name"},
      {root / "a.text", "\"a.text\" is not a DOS name"},
      {root / "a.b.c", "\"a.b.c\" is not a DOS name"},
      {root / ".profile", "\".profile\" is not a DOS name"},
      {root / "a+b.txt", "\"a+b.txt\" is not a DOS name"},
      {root / "caf\xc3\xa9.txt", "is not a DOS name"},
      {root / Deep() / "ABCDEFGH", "its DOS name is longer than 64 characters"},
  };
  for (const Case& c : cases) {
    const DosNameOfPath name = Name(c.path);
    EXPECT_FALSE(name.dosName.has_value()) << c.path << " gave " << name.dosName.value_or("");
    EXPECT_NE(name.problem.find(c.reason), std::string::npos) << c.path << ": " << name.problem;
    EXPECT_EQ(name.problem.find('\n'), std::string::npos);
  }
  EXPECT_NE(DosNameOfHostPath(root / "notes.txt", root / "notes.txt").problem.find("is not a directory"),
            std::string::npos);
}

// The same rule as every DOS call on the drive: a link on the way out of the
// folder is refused, a dangling one too (saving would create its target).
TEST_F(HostDrive, LinksLeadingOutOfTheDriveAreRefused) {
  const fs::path root = vpc.Root();
  const fs::path outside = root.string() + "-outside";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, root / "OUT");
  fs::create_symlink(outside / "NEW.TXT", root / "NEW.TXT");
  fs::create_symlink(root / "notes.txt", root / "IN.TXT");
  for (const fs::path& path : {root / "OUT" / "S.TXT", root / "NEW.TXT"}) {
    const DosNameOfPath name = Name(path);
    EXPECT_FALSE(name.dosName.has_value()) << path;
    EXPECT_NE(name.problem.find("is not inside drive C:"), std::string::npos) << name.problem;
    EXPECT_FALSE(LeadsInsideDrive(root, path)) << path;
  }
  EXPECT_EQ(Name(root / "IN.TXT").dosName.value_or(""), "C:\\notes.txt");
  EXPECT_TRUE(LeadsInsideDrive(root, root / "IN.TXT"));
  EXPECT_TRUE(LeadsInsideDrive(root, root / "NODIR" / "NEW.TXT"));  // a folder not there yet
  fs::remove_all(outside);
}

}  // namespace
}  // namespace pc
