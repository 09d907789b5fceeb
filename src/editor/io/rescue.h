// Rescue of unsaved work when the program is asked to end (a signal, the
// terminal closed) or meets a fatal error: every modified text is written,
// as a save would write it, to a new file beside its own, which is never
// touched, nor its backup. A rescue file is NAME~n.EXT: the base name cut to
// leave room for "~" and n (1 to 99), the extension kept, created only
// where no file has the name (the next n when one has). A text without a
// file, or one whose folder refuses new files, is rescued in the current
// folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/io/file_calls.h"

namespace editor {

struct Editor;

inline constexpr int kMaxRescueNumber = 99;

// The nth rescue name of a file ("C:\DOCS\NOTES.TXT", 1: "C:\DOCS\NOTES~1.TXT";
// "C:\AUTOEXEC.BAT", 12: "C:\AUTOE~12.BAT"); with inCurrentFolder, the same
// name without its drive and folder.
std::string RescueName(std::string_view fileName, int n, bool inCurrentFolder = false);

struct RescuedText {
  std::string fileName;  // the text's own file name ("NONAME" without one)
  std::string rescue;    // where it went; empty when it could not be rescued
};

// Writes every modified text (once, however many windows show it). Reports
// nothing on the screen.
std::vector<RescuedText> RescueModifiedTexts(Editor& editor);
// One line per text, for standard error.
std::string RescueReport(const std::vector<RescuedText>& rescued);
// The modified texts rescued, then the program ends as the request to end
// it would have, the report on standard error.
[[noreturn]] void RescueAndEnd(Editor& editor);

// The latest of the file's rescue files that exist (numbered from 1 without
// a gap), empty when it has none.
std::string FindRescueFile(FileCalls& io, std::string_view fileName);

}  // namespace editor
