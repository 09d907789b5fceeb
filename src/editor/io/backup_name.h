// The name of a file's backup (extension BAK), which the old file becomes
// when the file is saved.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The name up to and including its extension's dot, then BAK; a name
// without an extension gets ".BAK". C:\CONFIG.SYS gives C:\CONFIG.BAK,
// C:\DOS.V5\README gives C:\DOS.V5\README.BAK, X.Y.Z gives X.Y.BAK.
std::string BackupName(std::string_view name);
// The name is its own backup name: its extension is BAK.
bool IsBackupName(std::string_view name);

}  // namespace editor
