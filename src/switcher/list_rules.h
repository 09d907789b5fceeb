// The rules an entry of the configuration list keeps, wherever it is made
// (the edit form, --add): an extension of one to three characters DOS takes
// in a name, not the editor's backup extension; a description of up to 60.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace switcher {

// Control characters, the blank and the characters DOS refuses in a name.
std::string RefusedInExtension();

// The editor's backup files carry this extension; a configuration using it
// would have its stored pair overwritten by them.
bool IsBackupExtension(std::string_view extension);

// Why an extension cannot be a configuration's, nothing when it can.
std::optional<std::string> ExtensionProblem(std::string_view extension);

// Why a description (PC text, blanks at both ends already removed) cannot
// be an entry's, nothing when it can.
std::optional<std::string> DescriptionProblem(std::string_view description);

}  // namespace switcher
