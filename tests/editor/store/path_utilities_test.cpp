#include "editor/store/path_utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/virtual/virtual_pc.h"

namespace editor {
namespace {

// Current directories: C: (the current drive) at \WORK\SUB, D: at its root.
std::string Directory(int drive) {
  // Drives count from 1 for A, with 0 for the current one. A root comes without its backslash, so
  // joining D: and FILE with one backslash gives D:\FILE.
  if (drive == 4) return "D:";
  if (drive == 0 || drive == 3) return "C:\\WORK\\SUB";
  return std::string(1, static_cast<char>('A' + drive - 1)) + ":";
}

TEST(FileNamePart, TakesThePartAfterTheLastSeparator) {
  const char* cases[][2] = {
      {"C:\\DIR\\FILE.TXT", "FILE.TXT"}, {"C:\\DIR\\", "DIR\\"}, {"A:X", "X"},
      {"X", "X"},                        {"", ""},               {"NAME", "NAME"},
      {"SAMPLES/FD2.SYS", "FD2.SYS"},   {"A/B\\C", "C"},         {"DIR/", "DIR/"},
  };
  for (auto [path, part] : cases) EXPECT_EQ(FileNamePart(path), part) << path;
}

TEST(FindExtension, OnlyADotOfTheFileNameCounts) {
  struct Case {
    const char* name;
    int dotPos;
    bool result;
  };
  const Case cases[] = {
      {"FILE.TXT", 5, true}, {"C:\\A.B\\NAME", 5, false}, {"NAME", 0, false}, {"A.B.C", 4, true}, {"X.", 2, true},
      {"A.B/NAME", 2, false}, {"SAMPLES/FD2.SYS", 12, true}};
  for (const Case& c : cases) {
    int dot = -1;
    EXPECT_EQ(FindExtension(c.name, dot), c.result) << c.name;
    EXPECT_EQ(dot, c.dotPos) << c.name;
  }
}

TEST(ExpandPath, MakesPathsAbsolute) {
  const char* cases[][2] = {
      {"FILE.TXT", "C:\\WORK\\SUB\\FILE.TXT"},
      {"\\ROOT.TXT", "C:\\ROOT.TXT"},
      {"D:FILE", "D:\\FILE"},          // the current directory of that drive
      {"c:FILE", "C:\\WORK\\SUB\\FILE"},
      {"E:\\X\\Y", "E:\\X\\Y"},        // already absolute
      {"D:", "D:\\"},                  // a colon at the end
      {"1:NAME", "C:\\WORK\\SUB\\NAME"},  // not a letter: the current drive
      {"/ROOT.TXT", "C:\\ROOT.TXT"},     // "/" is the separator "\\" is
      {"D:/X/Y", "D:\\X\\Y"},
      {"A/B", "C:\\WORK\\SUB\\A\\B"},
  };
  for (auto [path, result] : cases) {
    const std::optional<std::string> expanded = ExpandPath(path, Directory);
    ASSERT_TRUE(expanded.has_value()) << path;
    EXPECT_EQ(*expanded, result) << path;
  }
}

TEST(ExpandPath, RefusesResultsLongerThan64) {
  const std::string fits(64 - 12, 'A');  // "C:\WORK\SUB\" is 12 characters
  EXPECT_EQ(ExpandPath(fits, Directory)->size(), 64u);
  EXPECT_FALSE(ExpandPath(fits + "B", Directory).has_value());
  // An already absolute path has the same limit: 3 + 62 = 65 characters is one too many.
  EXPECT_FALSE(ExpandPath("C:\\" + std::string(62, 'X'), Directory).has_value());
}

TEST(NormalizeFileName, CleansTypedNames) {
  const char* cases[][2] = {
      {"  verylongname.text more", "C:\\WORK\\SUB\\VERYLONG.TEX"},
      {"\\config.sys", "C:\\CONFIG.SYS"},
      {"d:\\dir.ext\\abcdefghij", "D:\\DIR.EXT\\ABCDEFGH"},  // a dot in a directory is no extension
      {"c:\\dos\\autoexec.batch", "C:\\DOS\\AUTOEXEC.BAT"},
      {"short", "C:\\WORK\\SUB\\SHORT"},
      // "/" separates directories, never part of a name: the 8.3 cuts see
      // the file name alone.
      {"SAMPLES/FREEDOS/FD2.SYS", "C:\\WORK\\SUB\\SAMPLES\\FREEDOS\\FD2.SYS"},
      {"samples/x.txt", "C:\\WORK\\SUB\\SAMPLES\\X.TXT"},
      {"/longdirname/verylongname.text", "C:\\LONGDIRNAME\\VERYLONG.TEX"},
      {"c:/dos.d/abcdefghij", "C:\\DOS.D\\ABCDEFGH"},
  };
  for (auto [typed, result] : cases) {
    std::string name = typed;
    EXPECT_TRUE(NormalizeFileName(name, Directory)) << typed;
    EXPECT_EQ(name, result) << typed;
  }
  std::string tooLong = "\\" + std::string(30, 'D') + "\\" + std::string(30, 'E') + "\\NAME.TXT";
  const std::string kept = tooLong;
  EXPECT_FALSE(NormalizeFileName(tooLong, Directory));
  EXPECT_EQ(tooLong, kept);
}

TEST(CurrentDirectoryFromDos, RootComesWithoutItsBackslash) {
  pc::VirtualPc vpc;
  const CurrentDirectoryFn current = CurrentDirectoryFromDos(vpc.pc().dos);
  EXPECT_EQ(current(0), "C:");
  EXPECT_EQ(current(3), "C:");
  EXPECT_EQ(current(4), "D:");  // a drive the platform does not have counts as at its root
  std::string name = "config.sys";
  ASSERT_TRUE(NormalizeFileName(name, current));
  EXPECT_EQ(name, "C:\\CONFIG.SYS");
}

}  // namespace
}  // namespace editor
