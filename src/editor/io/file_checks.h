// The editor's checks around file calls: every DOS result tested with
// CheckIo (critical errors from the run's record), and the questions
// whether a name is a device and whether a file exists.
#pragma once

#include <string>
#include <string_view>

#include "editor/io/file_calls.h"

namespace editor {

struct Editor;

// The file calls of this editor: its DOS, CheckIoResult on its critical
// record, and messages reported through the store (so ReportError).
FileCalls FileCallsOf(Editor& editor);

// Takes the last I/O result with the critical-error record and reports a
// failure: 128 for a critical error, else the result code as the message
// number. True on failure.
bool CheckIo(Editor& editor);
// True when the name opens a character device. Reports nothing.
bool IsDevice(Editor& editor, std::string_view name);
// True when the name is not a device and can be opened. Reports nothing.
bool FileExists(Editor& editor, std::string_view name);

// The one form in which file names are compared: upper case and made
// absolute (the name itself, upper-cased, when that would pass 64
// characters), so that "\CONFIG.SYS" and "c:\config.sys" are one file.
std::string ComparableFileName(Editor& editor, std::string_view name);

}  // namespace editor
