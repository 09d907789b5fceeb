// The names a save uses beside the file's own: its backup (extension BAK)
// and the two temporary files in its folder that take the new text and the
// copy of the old one before they are renamed into place.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace editor {

// The name up to and including its extension's dot, then BAK; a name
// without an extension gets ".BAK". C:\CONFIG.SYS gives C:\CONFIG.BAK,
// C:\DOS.V5\README gives C:\DOS.V5\README.BAK, X.Y.Z gives X.Y.BAK.
std::string BackupName(std::string_view name);
// The name is its own backup name: its extension is BAK.
bool IsBackupName(std::string_view name);
// Two files in the name's folder, neither the file itself nor its backup:
// the first for the new text, the second for the backup's copy.
std::array<std::string, 2> TemporaryNamesFor(std::string_view name);

}  // namespace editor
