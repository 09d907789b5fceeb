// The table that maps key sequences to command codes: entries of a count,
// that many key bytes and a command code, one after the other, ended by a
// count of 0. It fills the start of a fixed area; everything behind the
// terminator is zero, so entries can be added up to the area's size without
// a change to the decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace editor {

inline constexpr std::size_t kKeyTableAreaSize = 33969;
// The most key bytes a sequence (and so an entry) can have.
inline constexpr int kMaxSequenceKeys = 4;

// The whole table area, the built-in table at its start.
std::span<const std::uint8_t, kKeyTableAreaSize> KeyCommandTableArea();

}  // namespace editor
