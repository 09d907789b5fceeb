// The editor's file calls and its questions whether a name is a device and
// whether a file exists.
#pragma once

#include <string>
#include <string_view>

#include "editor/io/file_calls.h"

namespace editor {

struct Editor;

// The file calls of this editor: its DOS, and messages reported through
// the store (so ReportError).
FileCalls FileCallsOf(Editor& editor);
// True when the name opens a character device. Reports nothing.
bool IsDevice(Editor& editor, std::string_view name);
// True when the name is not a device and can be opened. Reports nothing.
bool FileExists(Editor& editor, std::string_view name);

// The one form in which file names are compared: upper case and made
// absolute (the name itself, upper-cased, when that would pass 64
// characters), so that "\CONFIG.SYS" and "c:\config.sys" are one file.
std::string ComparableFileName(Editor& editor, std::string_view name);

}  // namespace editor
