/*
 * Checks the two texts of a list entry and words the reason for a refusal. Each check returns at
 * its first problem, so a caller gets one message, or nothing when the text can be used.
 */
#include "switcher/list_rules.h"

#include "pc/names/dos_path.h"
#include "switcher/menu_file.h"

namespace switcher {

namespace {

constexpr std::string_view kBackupExtension = "BAK";

}  // namespace

// Appending one character at a time keeps the zero byte as part of the set instead of ending the
// string.
std::string RefusedInExtension() {
  std::string refused;
  for (int c = 0; c < 32; ++c) refused += static_cast<char>(c);
  refused += " !\"*+,./:;<=>?[\\]|";
  return refused;
}

bool IsBackupExtension(std::string_view extension) { return pc::UpperDos(extension) == kBackupExtension; }

// Length comes first, then characters, then the backup name, which matches in either case: "bak"
// is refused like "BAK".
std::optional<std::string> ExtensionProblem(std::string_view extension) {
  const std::string shown = "\"" + std::string(extension) + "\"";
  if (extension.empty() || extension.size() > kExtensionLimit)
    return shown + " is not an extension: one to three characters";
  if (extension.find_first_of(RefusedInExtension()) != std::string_view::npos || extension.find('\x7F') != std::string_view::npos)
    return shown + " is not an extension: it holds a character DOS refuses in a name";
  if (IsBackupExtension(extension)) return shown + " is the extension of the editor's backup files";
  return std::nullopt;
}

std::optional<std::string> DescriptionProblem(std::string_view description) {
  if (description.empty()) return std::string("the description is empty");
  // 60 characters pass, 61 do not.
  if (description.size() > kDescriptionLimit)
    return "the description is " + std::to_string(description.size()) + " characters long: at most " +
           std::to_string(kDescriptionLimit);
  return std::nullopt;
}

}  // namespace switcher
