// The size of the editor's memory budget, from the BOOTFLIP_EDITOR_MEMORY
// setting: a number of bytes with an optional K or M suffix.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pc {
class Machine;
}

namespace editor {

inline constexpr std::size_t kDefaultEditorMemory = std::size_t{256} * 1024 * 1024;
inline constexpr std::string_view kEditorMemorySetting = "BOOTFLIP_EDITOR_MEMORY";

// The budget a setting asks for; the default when the setting is missing,
// empty, zero, malformed or larger than the host can count.
std::size_t EditorMemoryFromSetting(const std::optional<std::string>& setting);
std::size_t EditorMemoryFromMachine(pc::Machine& machine);

}  // namespace editor
