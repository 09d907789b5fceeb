#include "editor/io/rescue.h"

#include <cstdlib>
#include <set>

#include "editor/io/editor.h"
#include "editor/io/critical_error.h"
#include "editor/io/file_writing.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

constexpr std::size_t kBaseNameLength = 8;

// Position after the name's drive and folder.
std::size_t OwnNameStart(std::string_view name) {
  const std::size_t separator = name.find_last_of("\\:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// Creates the rescue file of the text under the first free name, in the
// file's folder or the current one; its handle, or -1 with nothing made.
pc::DosHandle CreateRescueFile(FileCalls& io, std::string_view fileName, std::string& rescue) {
  for (const bool inCurrentFolder : {false, true}) {
    if (inCurrentFolder && OwnNameStart(fileName) == 0) break;  // it was the current folder
    for (int n = 1; n <= kMaxRescueNumber; ++n) {
      const std::string name = RescueName(fileName, n, inCurrentFolder);
      pc::DosHandle handle = -1;
      const std::uint16_t created = IoResultWord(io.dos.CreateNew(name, handle));
      if (created == 0) {
        rescue = name;
        return handle;
      }
      if (created != pc::kDosFileExists) break;  // the folder refuses: try the next one
    }
  }
  return -1;
}

// The text's lines in a new rescue file; the file's name, empty when none
// could be written whole.
std::string RescueText(FileCalls& io, FileBuffer& buffer, const EditWindow& w) {
  std::string rescue;
  const pc::DosHandle file = CreateRescueFile(io, w.fileName, rescue);
  if (file < 0) return {};
  const StretchFile what{{FirstLineOf(w), 1, nullptr, 0}, w.lineEnd, false, w.afterEnd.get()};
  const bool written = PutStretchInFile(io, buffer, file, what, w.lineEnd == LineEnd::kCrLf, [] { return true; });
  const bool closed = io.dos.Close(file).ok();
  // A part of the text is kept, but not called a rescue of it.
  return written && closed ? rescue : std::string();
}

}  // namespace

std::string RescueName(std::string_view fileName, int n, bool inCurrentFolder) {
  const std::size_t start = OwnNameStart(fileName);
  const std::string_view own = fileName.substr(start);
  const std::size_t dot = own.find('.');
  const std::string_view base = own.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : own.substr(dot);
  const std::string suffix = "~" + std::to_string(n);
  std::string name = inCurrentFolder ? std::string() : std::string(fileName.substr(0, start));
  name += base.substr(0, kBaseNameLength - suffix.size());
  name += suffix;
  name += extension;
  return name;
}

std::vector<RescuedText> RescueModifiedTexts(Editor& editor) {
  std::vector<RescuedText> rescued;
  EditorState& ed = editor.store;
  if (ed.firstWindow == nullptr) return rescued;
  // Nothing reaches the screen: failures are in the result.
  FileCalls io{editor.pc.dos, [](int) {}};
  std::set<std::int16_t> modified;
  ForEachWindowFrom(ed.firstWindow, [&modified](const EditWindow& w) {
    if (w.modified) modified.insert(w.textId);
  });
  std::set<std::int16_t> done;
  ForEachWindowFrom(ed.firstWindow, [&](const EditWindow& w) {
    if (modified.count(w.textId) == 0 || !done.insert(w.textId).second) return;
    rescued.push_back({w.fileName, RescueText(io, editor.files.fileBuffer, w)});
  });
  return rescued;
}

std::string RescueReport(const std::vector<RescuedText>& rescued) {
  std::string report;
  for (const RescuedText& r : rescued) {
    report += r.rescue.empty() ? "bootflip: unsaved " + r.fileName + " could not be rescued\n"
                               : "bootflip: unsaved " + r.fileName + " rescued in " + r.rescue + "\n";
  }
  return report;
}

void RescueAndEnd(Editor& editor) {
  editor.pc.machine.EndAsRequested(RescueReport(RescueModifiedTexts(editor)));
  std::abort();  // EndAsRequested never returns
}

std::string FindRescueFile(FileCalls& io, std::string_view fileName) {
  std::string latest;
  for (int n = 1; n <= kMaxRescueNumber; ++n) {
    const std::string name = RescueName(fileName, n);
    pc::DosHandle handle = -1;
    if (!io.dos.OpenRead(name, handle).ok()) break;
    io.dos.Close(handle);
    latest = name;
  }
  return latest;
}

}  // namespace editor
