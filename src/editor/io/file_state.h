// The state of the editor's file reading and writing, its brief help and
// the answers its file-name prompts remember; it lives for the whole run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "pc/dos.h"

#include "editor/io/text_file_format.h"

namespace editor {

struct FileState {
  // Blocks of a file being read or written pass through here.
  FileBuffer fileBuffer{};
  // The last answers to the Read file, Add window and Write block prompts,
  // offered as defaults next time (the Save as prompt starts empty).
  std::string readFileName;
  std::string addWindowName;
  std::string writeBlockName;
  // The brief help shows on rows 1 to 6; the rows before it was shown.
  bool helpShown = false;
  std::int16_t savedMessageRow = 1;
  std::int16_t savedFirstWindowRow = 2;
  // Each open text's file as it was read or last saved (disk_watch.h), by
  // text id; no state when there was no file.
  struct SeenFile {
    std::string name;  // comparable form
    std::optional<pc::DosFileState> state;
  };
  std::map<std::int16_t, SeenFile> seenOnDisk;
  // The locks this editor holds on the files of its modified texts, by
  // text id; -1 where the lock could not be had.
  std::map<std::int16_t, pc::DosHandle> editLocks;
};

}  // namespace editor
