#include "editor/io/disk_watch.h"

#include <iterator>
#include <map>
#include <optional>

#include "editor/io/editor.h"
#include "editor/io/file_checks.h"
#include "editor/io/messages.h"
#include "editor/io/prompts.h"
#include "editor/store/edit_window.h"
#include "editor/store/window_list.h"

namespace editor {

namespace {

// The state of the file now; nothing when there is none (or it cannot be had).
std::optional<pc::DosFileState> StateNow(Editor& editor, std::string_view name) {
  pc::DosFileState state;
  // A device error here is no file state, and is not reported.
  if (editor.pc.dos.FileState(name, state) != pc::kDosOk) return std::nullopt;
  return state;
}

// Each open text by id: whether a window of it is modified, and its file.
struct OpenText {
  bool modified = false;
  std::string fileName;
};

std::map<std::int16_t, OpenText> OpenTexts(EditorState& ed) {
  std::map<std::int16_t, OpenText> texts;
  ForEachWindowFrom(ed.firstWindow, [&](const EditWindow& w) {
    OpenText& text = texts[w.textId];
    text.modified = text.modified || w.modified;
    text.fileName = w.fileName;
  });
  return texts;
}

}  // namespace

void NoteFileOnDisk(Editor& editor, std::string_view name) {
  if (editor.store.currentWindow == nullptr) return;
  editor.files.seenOnDisk[editor.store.currentWindow->textId] = {ComparableFileName(editor, name),
                                                                 StateNow(editor, name)};
}

bool MayReplaceFileOnDisk(Editor& editor, std::string_view name) {
  EditorState& ed = editor.store;
  auto seen = editor.files.seenOnDisk.find(ed.currentWindow->textId);
  if (seen == editor.files.seenOnDisk.end() || seen->second.name != ComparableFileName(editor, name)) return true;
  if (StateNow(editor, name) == seen->second.state) return true;
  return ConfirmYesNo(editor, MessageText(kMessageChangedOnDisk));
}

bool EditedElsewhere(Editor& editor, std::string_view name) {
  pc::DosHandle probe = -1;
  const pc::DosStatus result = editor.pc.dos.LockFile(name, pc::DosLockMode::kShared, probe);
  if (result == pc::kDosOk) editor.pc.dos.Unlock(probe);
  return result == pc::kDosLockViolation;
}

void KeepEditLocks(Editor& editor) {
  FileState& files = editor.files;
  const std::map<std::int16_t, OpenText> texts = OpenTexts(editor.store);
  for (auto at = files.editLocks.begin(); at != files.editLocks.end();) {
    auto text = texts.find(at->first);
    if (text != texts.end() && text->second.modified) {
      ++at;
      continue;
    }
    if (at->second >= 0) editor.pc.dos.Unlock(at->second);
    at = files.editLocks.erase(at);
  }
  for (const auto& [id, text] : texts) {
    if (!text.modified || files.editLocks.count(id) != 0 || text.fileName == kNoName) continue;
    // -1 when the lock cannot be had (a new file, another editor's lock):
    // not asked again until the text is saved.
    pc::DosHandle lock = -1;
    editor.pc.dos.LockFile(text.fileName, pc::DosLockMode::kExclusive, lock);
    files.editLocks[id] = lock;
  }
  for (auto at = files.seenOnDisk.begin(); at != files.seenOnDisk.end();)
    at = texts.count(at->first) != 0 ? std::next(at) : files.seenOnDisk.erase(at);
}

void ReleaseEditLocks(Editor& editor) {
  for (const auto& [id, lock] : editor.files.editLocks)
    if (lock >= 0) editor.pc.dos.Unlock(lock);
  editor.files.editLocks.clear();
  editor.files.seenOnDisk.clear();
}

}  // namespace editor
