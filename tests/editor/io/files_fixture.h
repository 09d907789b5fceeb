// Helpers for the file tests: an editor on a virtual PC with one window,
// whose reported messages are recorded instead of waiting for Esc, the file
// calls of that editor, and the files of drive C: as a map.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "editor/io/file_checks.h"
#include "editor/io/text_file_format.h"
#include "editor_fixture.h"

namespace editor::testing {

inline std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below a folder: relative path and content.
inline std::map<std::string, std::string> FilesBelow(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), root).string()] = ReadHostFile(entry.path());
  }
  return files;
}

class FilesTest : public EditorTest {
 protected:
  explicit FilesTest(SwitcherValues values = {}, EditorSettings settings = {}) : EditorTest(std::move(values), settings) {
    editor.store.reporter = [this](int n) { messages.push_back(n); };
    Open({""});
  }

  // The current window's text becomes these lines, cursor on the first.
  void SetText(const std::vector<std::string>& lines) {
    FreeText(ed(), W());
    ASSERT_TRUE(StartEmptyText(ed(), W()));
    Fill(W(), lines.empty() ? std::vector<std::string>{""} : lines);
  }
  std::map<std::string, std::string> Drive() { return FilesBelow(vpc.Root()); }
  void ReadOnly(const std::string& relativePath) {
    std::filesystem::permissions(vpc.Root() / relativePath, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  }

  std::vector<int> messages;
  FileCalls io = FileCallsOf(editor);
  FileBuffer& buffer = editor.files.fileBuffer;
};

}  // namespace editor::testing
