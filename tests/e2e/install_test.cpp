// What make install puts in place (it runs `cmake --install` on the build):
// the program, stripped, the emulator launcher and the man page, which man
// renders without a warning and which carries the program's version.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "bootflip_version.h"
#include "scratch_folder.h"
#include "tmux_session.h"

namespace e2e {
namespace {

// Text without the overstrikes (x Backspace x) man uses for bold and underline.
std::string Plain(const std::string& text) {
  std::string plain;
  for (char c : text) {
    if (c == '\b') {
      if (!plain.empty()) plain.pop_back();
      continue;
    }
    plain += c;
  }
  return plain;
}

bool Available(const std::string& program) {
  return RunCommand({"sh", "-c", "command -v " + program}).status == 0;
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandResult install =
        RunCommand({"env", "DESTDIR=" + folder.Path(), "cmake", "--install", BOOTFLIP_BUILD_DIR, "--prefix", "/usr"});
    ASSERT_EQ(install.status, 0) << install.output;
  }
  std::string Path(const std::string& relative) const { return folder / ("usr/" + relative); }

  ScratchFolder folder;
};

TEST_F(Installed, ProgramLauncherAndManPage) {
  for (const char* program : {"bin/bootflip", "bin/bootflip-dosbox"})
    EXPECT_EQ(access(Path(program).c_str(), X_OK), 0) << program;
  CommandResult version = RunCommand({Path("bin/bootflip"), "--version"});
  EXPECT_EQ(version.output, "bootflip " BOOTFLIP_VERSION "\n");

  std::optional<std::string> page = ReadWholeFile(Path("share/man/man1/bootflip.1"));
  ASSERT_TRUE(page);
  EXPECT_NE(page->find(".TH BOOTFLIP 1 \"\" \"BootFlip " BOOTFLIP_VERSION "\""), std::string::npos);
}

// The sections of an ELF file by name, as readelf lists them.
std::string Sections(const std::string& file) { return RunCommand({"readelf", "-S", "-W", file}).output; }

// The installed program has neither symbols nor debugging sections; the
// build's own copy keeps both, for a debugger.
TEST_F(Installed, TheProgramIsStrippedAndTheBuildsCopyIsNot) {
  if (!Available("readelf")) GTEST_SKIP() << "readelf is not installed";
  const std::string installed = Sections(Path("bin/bootflip"));
  ASSERT_NE(installed.find(".text"), std::string::npos) << installed;
  EXPECT_EQ(installed.find(".symtab"), std::string::npos);
  EXPECT_EQ(installed.find(".debug_info"), std::string::npos);
  const std::string built = Sections(BOOTFLIP_BINARY);
  EXPECT_NE(built.find(".symtab"), std::string::npos);
  EXPECT_NE(built.find(".debug_info"), std::string::npos);
}

// The launcher runs the bootflip installed beside it: without a terminal
// that one refuses to start, and nothing else is started.
TEST_F(Installed, LauncherRunsTheProgramBesideIt) {
  CommandResult run = RunCommand({"env", "-u", "BOOTFLIP_PROGRAM", "BOOTFLIP_ROOT=" + folder.Path(),
                                  "PATH=/usr/bin:/bin", Path("bin/bootflip-dosbox")});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("bootflip: standard input and output must be a terminal"), std::string::npos)
      << run.output;
}

TEST_F(Installed, ManPageRendersWithoutWarnings) {
  const std::string page = Path("share/man/man1/bootflip.1");
  if (Available("groff")) {
    CommandResult checked = RunCommand({"groff", "-ww", "-z", "-man", "-Tutf8", page});
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.output, "") << "groff warnings";
  }
  if (!Available("man")) GTEST_SKIP() << "man is not installed";
  // Warnings only (the page itself goes to /dev/null), then the page.
  CommandResult warnings =
      RunCommand({"sh", "-c", "MANWIDTH=80 man --warnings -l " + ShellQuote(page) + " 2>&1 >/dev/null"});
  EXPECT_EQ(warnings.status, 0);
  EXPECT_EQ(warnings.output, "");
  CommandResult shown = RunCommand({"env", "MANWIDTH=80", "man", "-l", page});
  ASSERT_EQ(shown.status, 0) << shown.output;
  shown.output = Plain(shown.output);
  for (const char* text : {"DOS PARAMETERS", "--edit FILE", "--terminal-test", "--list", "--switch EXT",
                           "ENVIRONMENT", "BOOTFLIP_ROOT", "EXIT STATUS", "THE EDITOR", "Ctrl-K B", "FILES",
                           "BootFlip.MNU", "bootflip-dosbox"})
    EXPECT_NE(shown.output.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace e2e
