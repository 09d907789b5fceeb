/*
 * Checks how a DOS file name is split into components, brought to one canonical spelling and given
 * backslashes. The first two tests run tables of names through the parser and the canonical form,
 * and the last calls its function directly. Parsing keeps letter case, while the canonical form is
 * upper case and drops the drive.
 */
#include "pc/names/dos_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pc {
namespace {

using Status = DosPath::Status;

TEST(ParseDosPath, NamesTakenApart) {
  struct Case {
    const char* name;
    Status status;
    std::vector<std::string> components;
  };
  // Components stay empty when the status is not kOk; with kOk an empty list means the root, as
  // for A/.. here.
  const Case cases[] = {
      {"\\BOOTFLIP\\CONFIG.SYS", Status::kOk, {"BOOTFLIP", "CONFIG.SYS"}},
      {"C:\\BOOTFLIP\\CONFIG.SYS", Status::kOk, {"BOOTFLIP", "CONFIG.SYS"}},
      // "/" separates as "\" does, alone or mixed, and is never part of a name.
      {"SAMPLES/FREEDOS/FD2.SYS", Status::kOk, {"SAMPLES", "FREEDOS", "FD2.SYS"}},
      {"c:/samples\\x.txt", Status::kOk, {"samples", "x.txt"}},
      {"/A//B/./C", Status::kOk, {"A", "B", "C"}},
      {"\\A\\..\\..\\B", Status::kOk, {"B"}},  // ".." at the root stays there
      {"A/..", Status::kOk, {}},
      {"D:\\X", Status::kOtherDrive, {}},
      {"", Status::kInvalid, {}},
      {"\\DIR\\", Status::kInvalid, {}},
      {"DIR/", Status::kInvalid, {}},
      {"*.SYS", Status::kInvalid, {}},
      {"A:B\\C", Status::kOtherDrive, {}},
      {"X\\A:B", Status::kInvalid, {}},
  };
  for (const Case& c : cases) {
    const DosPath path = ParseDosPath(c.name);
    EXPECT_EQ(path.status, c.status) << c.name;
    EXPECT_EQ(path.components, c.components) << c.name;
  }
}

TEST(CanonicalDosName, OneSpellingForEveryName) {
  // Without a separator after the drive, c:bootflip still counts from the root: .. drops bootflip,
  // leaving \CONFIG.SYS.
  const char* cases[][2] = {
      {"c:bootflip\\..\\config.sys", "\\CONFIG.SYS"},
      {"/bootflip/CONFIG.a", "\\BOOTFLIP\\CONFIG.A"},
      {"C:/", nullptr},  // a trailing separator names no file
      {"bootflip/config.sys", "\\BOOTFLIP\\CONFIG.SYS"},
  };
  for (auto [name, canonical] : cases) {
    const std::optional<std::string> got = CanonicalDosName(name);
    if (canonical == nullptr) {
      EXPECT_FALSE(got.has_value()) << name;
    } else {
      // ASSERT leaves the test here, because reading an empty optional below would be undefined.
      ASSERT_TRUE(got.has_value()) << name;
      EXPECT_EQ(*got, canonical) << name;
    }
  }
}

TEST(WithBackslashes, EverySlashBecomesABackslash) {
  EXPECT_EQ(WithBackslashes("a/b\\c/"), "a\\b\\c\\");
  EXPECT_EQ(WithBackslashes("NAME.TXT"), "NAME.TXT");
}

}  // namespace
}  // namespace pc
