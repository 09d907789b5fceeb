// Helpers for the file tests: a virtual PC whose drive C: is a fresh
// folder, an editor store with one window, the file calls wired to the
// PC's DOS with a critical-error record, and the messages they report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/io/file_calls.h"
#include "editor/io/text_file_format.h"
#include "editor/store/editor_state.h"
#include "editor/store/line_memory.h"
#include "editor/store/window_list.h"
#include "pc/virtual_pc.h"

namespace editor::testing {

// The characters of a line, positions 1 to its length.
inline std::string Text(const TextLine& line) {
  return std::string(reinterpret_cast<const char*>(line.text.get()) + 1, static_cast<std::size_t>(LineLength(line)));
}

inline std::vector<std::string> TextOf(const EditWindow& w) {
  std::vector<std::string> lines;
  for (const TextLine* p = FirstLineOf(w); p != nullptr; p = p->next) lines.push_back(Text(*p));
  return lines;
}

inline std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    ed.reporter = [this](int n) { messages.push_back(n); };
    RecordCriticalErrors(vpc.pc().dos);
    EditWindow* w = CreateWindow(ed, 2, 24, 1, 1, kNoName);
    w->next = w->prev = w;
    ed.firstWindow = ed.currentWindow = w;
  }

  // Critical errors of this DOS are noted for the next result taken.
  void RecordCriticalErrors(pc::Dos& dos) {
    dos.SetCriticalHandler([this](std::uint8_t code) {
      criticalPending = true;
      criticalCode = code;
    });
  }

  EditWindow& W() { return *ed.currentWindow; }
  std::vector<std::string> Lines() { return TextOf(W()); }
  // The current window's text becomes these lines, cursor on the first.
  void SetText(const std::vector<std::string>& lines) {
    FreeText(ed, W());
    TextLine* last = nullptr;
    for (const std::string& s : lines) {
      TextLine* line = AllocLine(ed, static_cast<int>(s.size()));
      ASSERT_NE(line, nullptr);
      std::memcpy(line->text.get() + 1, s.data(), s.size());
      if (last == nullptr) {
        line->next = line->prev = nullptr;
        W().topLine = line;
      } else {
        InsertLineAfter(*last, *line);
      }
      last = line;
    }
    W().cursorLine = W().topLine;
    W().cursorRow = 1;
    W().cursorColumn = 1;
  }

  pc::VirtualPc vpc;
  EditorState ed;
  std::vector<int> messages;
  bool criticalPending = false;
  std::uint8_t criticalCode = 0;
  FileCalls io{vpc.pc().dos,
               [this]() -> std::uint16_t {
                 auto word = static_cast<std::uint16_t>(vpc.pc().dos.TakeIoResult() & 0xFF);
                 if (criticalPending) {
                   word = static_cast<std::uint16_t>(word | (criticalCode == 0 ? 13 : criticalCode) << 8);
                   criticalPending = false;
                 }
                 return word;
               },
               [this](int n) { ed.ReportError(n); }};
  FileBuffer buffer{};
};

}  // namespace editor::testing
