// The state of the editor's file reading and writing, its brief help and
// the answers its file-name prompts remember; it lives for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace editor {

inline constexpr std::size_t kFileBufferSize = 2048;
inline constexpr int kRememberedNameCount = 3;

struct FileState {
  // Blocks of a file being read or written pass through here.
  std::array<std::uint8_t, kFileBufferSize> fileBuffer{};
  // The names last given to the file-name prompts.
  std::array<std::string, kRememberedNameCount> rememberedFileNames;
  // The brief help shows on rows 1 to 6.
  bool helpShown = false;
};

}  // namespace editor
