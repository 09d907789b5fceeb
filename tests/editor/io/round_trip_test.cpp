// Files loaded into a text and saved again: real start-up files come back
// byte for byte but for what the format itself changes (trailing blanks,
// a missing last line end, the Ctrl-Z of a DOS file), and LF files stay LF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "editor/io/text_loading.h"
#include "editor/io/text_saving.h"
#include "files_fixture.h"

namespace editor {
namespace {

using testing::FilesTest;

// What the format makes of a file's bytes: data up to the first Ctrl-Z,
// each line without trailing blanks, a line end after the last line, and
// one Ctrl-Z when the line end is CR LF.
std::string AsSaved(const std::string& bytes) {
  const std::string data = bytes.substr(0, bytes.find('\x1a'));
  const bool crLf = data.find("\r\n") != std::string::npos;
  const std::string end = crLf || data.find('\n') == std::string::npos ? "\r\n" : "\n";
  std::string saved;
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t next = data.find(end, at);
    if (next == std::string::npos) next = data.size();
    std::string line = data.substr(at, next - at);
    line.erase(line.find_last_not_of(' ') + 1);
    saved += line + end;
    at = next + end.size();
  }
  return crLf || end == "\r\n" ? saved + "\x1a" : saved;
}

std::filesystem::path SharedDir() {
  const char* set = std::getenv("BOOTFLIP_SHARED_DIR");
  return set != nullptr ? std::filesystem::path(set) : std::filesystem::path(BOOTFLIP_SHARED_DIR);
}

class RoundTrip : public FilesTest {
 protected:
  // Loads C:\name into a fresh window text and saves it back.
  void LoadAndSave(const std::string& name) {
    SetText({""});
    W().fileName = kNoName;
    ed().errorFlag = false;
    LoadFile(editor, "C:\\" + name);
    ASSERT_FALSE(ed().errorFlag);
    WriteText(editor, "C:\\" + name, false);
    ASSERT_FALSE(ed().errorFlag);
    EXPECT_TRUE(messages.empty());
  }
};

// Folders of start-up files, one folder per machine: the project's own, and
// the shared samples of real machines when they are at hand.
std::vector<std::filesystem::path> SampleRoots() {
  std::vector<std::filesystem::path> roots{std::filesystem::path(BOOTFLIP_SOURCE_DIR) / "tests/fixtures/startup-files"};
  const std::filesystem::path shared = SharedDir() / "samples";
  if (std::filesystem::is_directory(shared)) roots.push_back(shared);
  return roots;
}

TEST_F(RoundTrip, RealStartUpFilesComeBackAsTheyWere) {
  int files = 0;
  int untouchedFiles = 0;
  for (const std::filesystem::path& samples : SampleRoots()) {
  for (const auto& folder : std::filesystem::directory_iterator(samples)) {
    if (!folder.is_directory()) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      SCOPED_TRACE(entry.path().string());
      const std::string original = testing::ReadHostFile(entry.path());
      vpc.WriteFile(name, original);
      LoadAndSave(name);
      const std::string saved = vpc.ReadFile(name);
      EXPECT_TRUE(saved == AsSaved(original)) << "saved differently";
      // A file with no trailing blanks and a last line end comes back byte
      // for byte, with a Ctrl-Z added to a CR LF file that had none.
      const std::string data = original.substr(0, original.find('\x1a'));
      const bool untouched = data.find(" \n") == std::string::npos && data.find(" \r\n") == std::string::npos &&
                             !data.empty() && data.back() == '\n';
      if (untouched) {
        const bool crLf = data.find("\r\n") != std::string::npos;
        EXPECT_TRUE(saved == (crLf && data == original ? original + "\x1a" : original)) << "not byte for byte";
        ++untouchedFiles;
      }
      EXPECT_TRUE(vpc.ReadFile(name.substr(0, name.find('.')) + ".BAK") == original) << "backup";
      std::filesystem::remove(vpc.Root() / name);
      ++files;
    }
  }
  }
  // The project's own files at least, five of them byte for byte.
  EXPECT_GE(files, 6);
  EXPECT_GE(untouchedFiles, 5);
}

TEST_F(RoundTrip, TheFormatTransformIsWhatTheSavesAgreeWith) {
  // The expectation above, on small files whose saving is known.
  EXPECT_EQ(AsSaved("A\r\nB\r\n"), "A\r\nB\r\n\x1a");
  EXPECT_EQ(AsSaved("A\r\nB"), "A\r\nB\r\n\x1a");
  EXPECT_EQ(AsSaved("A \r\nB\r\n\x1a"), "A\r\nB\r\n\x1a");
  EXPECT_EQ(AsSaved("A \nB"), "A\nB\n");
}

TEST_F(RoundTrip, AnLfFileStaysAnLfFileWhenEdited) {
  vpc.WriteFile("FDCONFIG.SYS", "!SET DOSDIR=C:\\FDOS \n\tMENU 1\nLAST\n");
  LoadAndSave("FDCONFIG.SYS");
  EXPECT_EQ(vpc.ReadFile("FDCONFIG.SYS"), "!SET DOSDIR=C:\\FDOS\n\tMENU 1\nLAST\n");
  // A line typed into it ends with LF too, and no Ctrl-Z is added.
  testing::Put(ed(), *W().topLine->next->next->next, "NEW");
  W().modified = true;
  WriteText(editor, "C:\\FDCONFIG.SYS", false);
  EXPECT_EQ(vpc.ReadFile("FDCONFIG.SYS"), "!SET DOSDIR=C:\\FDOS\n\tMENU 1\nLAST\nNEW");
  EXPECT_FALSE(W().modified);
}

}  // namespace
}  // namespace editor
