// The editor's text file format: lines separated by CR LF (or, for a file
// that holds LF but no CR LF, by LF alone: LineEnd), data ending before the
// first Ctrl-Z, one Ctrl-Z written after a DOS text, no trailing blanks
// written, long lines cut into pieces when read. Every block read and block
// write goes through one 2048-byte buffer.
#pragma once

#include <array>
#include <cstdint>

#include "editor/store/edit_window.h"

namespace editor {

inline constexpr int kFileBufferSize = 2048;
// What a block write may hold before a line is added: the buffer less the
// length of a line end, so that the line end always fits after it.
inline constexpr int kWriteLimit = 2046;
// Lines longer than this are read as several lines.
inline constexpr int kMaxReadLine = 131;

inline constexpr std::uint8_t kCtrlZ = 26;
inline constexpr std::uint8_t kCarriageReturn = 13;
inline constexpr std::uint8_t kLineFeed = 10;

inline int LineEndLength(LineEnd end) { return end == LineEnd::kCrLf ? 2 : 1; }

using FileBuffer = std::array<std::uint8_t, kFileBufferSize>;

}  // namespace editor
