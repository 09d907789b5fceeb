// The editor's text file reader and writer on any bytes: the file loaded
// into a window and saved again. The store stays sound, the old file
// becomes the backup, a saved file saves again unchanged, and a file in
// the editor's own form (a CR LF or an LF file whose lines all end with the
// line end, none cut for length nor with trailing blanks) comes back byte
// for byte apart from the Ctrl-Z of a CR LF file; the bytes after a first
// Ctrl-Z come back after it.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/io/text_file_format.h"
#include "editor/io/text_loading.h"
#include "editor/io/text_saving.h"
#include "editor/store/store_invariants.h"
#include "editor/store/window_list.h"
#include "editor_rig.h"
#include "fuzz_check.h"
#include "pc/virtual/virtual_pc.h"

namespace {

using editor::Editor;

// The line end the editor reads a file's data with.
std::string LineEndOf(const std::string& data) {
  return data.find("\r\n") != std::string::npos || data.find('\n') == std::string::npos ? "\r\n" : "\n";
}

// A file's data in the editor's own form, with its line end; nothing
// for any other.
std::optional<std::string> OwnFormLineEnd(const std::string& data) {
  const std::string end = LineEndOf(data);
  if (data.empty() || data.size() < end.size() || data.compare(data.size() - end.size(), end.size(), end) != 0)
    return std::nullopt;
  for (std::size_t at = 0; at < data.size();) {
    std::size_t next = data.find(end, at);
    std::string_view line(data.data() + at, next - at);
    if (line.size() > static_cast<std::size_t>(editor::kMaxReadLine) || (!line.empty() && line.back() == ' '))
      return std::nullopt;
    at = next + end.size();
  }
  return end;
}

// Loads C:\name into the only window, a fresh one, and saves it back.
void LoadAndSave(Editor& editor, const std::string& name) {
  editor::EditorState& ed = editor.store;
  if (ed.currentWindow != nullptr) {
    editor::FreeText(ed, *ed.currentWindow);
    FUZZ_CHECK(editor::StartEmptyText(ed, *ed.currentWindow));
    ed.currentWindow->fileName = editor::kNoName;
  }
  ed.errorFlag = false;
  editor::LoadFile(editor, "C:\\" + name);
  std::optional<std::string> broken = editor::BrokenStoreInvariant(ed);
  if (broken) std::fprintf(stderr, "after loading: %s\n", broken->c_str());
  FUZZ_CHECK(!broken);
  FUZZ_CHECK(!ed.errorFlag);
  editor::WriteText(editor, "C:\\" + name, false);
  FUZZ_CHECK(!ed.errorFlag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  support::EditorRig rig;
  pc::VirtualPc& vpc = rig.vpc;
  Editor& editor = rig.editor;
  editor.store.reporter = [](int) {};  // recorded nowhere, never waited on
  editor::EditWindow* window = editor::OpenOnlyWindow(editor.store, 2, 24, editor::kNoName);
  FUZZ_CHECK(window != nullptr);

  vpc.WriteFile("TEXT.DOC", original);
  LoadAndSave(editor, "TEXT.DOC");
  const std::string saved = vpc.ReadFile("TEXT.DOC");
  FUZZ_CHECK(vpc.ReadFile("TEXT.BAK") == original);

  const std::size_t ctrlZ = original.find('\x1a');
  const std::string kept = original.substr(0, ctrlZ);
  if (std::optional<std::string> end = OwnFormLineEnd(kept)) {
    std::string expected = kept;
    if (ctrlZ != std::string::npos) {
      expected += original.substr(ctrlZ);
    } else if (*end == "\r\n") {
      expected += '\x1a';
    }
    FUZZ_CHECK(saved == expected);
  }
  // What the editor wrote is in its own form: it is written again as it is.
  // (Not when the write changed the line end the file reads with: an LF
  // file's line that ends in a CR once its blanks are gone is written as
  // CR LF, and the file then reads as a CR LF file.)
  if (LineEndOf(saved.substr(0, saved.find('\x1a'))) == LineEndOf(kept)) {
    LoadAndSave(editor, "TEXT.DOC");
    FUZZ_CHECK(vpc.ReadFile("TEXT.DOC") == saved);
  }
  return 0;
}
