/*
 * Reads digits and at most one unit letter into a byte count; any other text gives the default, so
 * callers get a nonzero size and no error.
 */
#include "editor/store/memory_setting.h"

#include <limits>

#include "pc/machine.h"

namespace editor {

std::size_t EditorMemoryFromSetting(const std::optional<std::string>& setting) {
  if (!setting || setting->empty()) return kDefaultEditorMemory;
  const std::string& s = *setting;
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  std::size_t value = 0;
  std::size_t i = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    const std::size_t digit = static_cast<std::size_t>(s[i] - '0');
    // Checked before multiplying, since value * 10 + digit could wrap around to a small size.
    if (value > (kMax - digit) / 10) return kDefaultEditorMemory;
    value = value * 10 + digit;
  }
  // No leading digit: "K", "-1" and " 64" all end here.
  if (i == 0) return kDefaultEditorMemory;
  std::size_t unit = 1;
  if (i < s.size()) {
    const char suffix = s[i];
    if (suffix == 'K' || suffix == 'k') {
      unit = 1024;
    } else if (suffix == 'M' || suffix == 'm') {
      unit = 1024 * 1024;
    } else {
      return kDefaultEditorMemory;
    }
    ++i;
  }
  // "64K" gives 64 * 1024 = 65536; "64KB" has a character left over and is refused.
  if (i != s.size() || value == 0 || value > kMax / unit) return kDefaultEditorMemory;
  return value * unit;
}

std::size_t EditorMemoryFromMachine(pc::Machine& machine) {
  return EditorMemoryFromSetting(machine.Setting(kEditorMemorySetting));
}

}  // namespace editor
