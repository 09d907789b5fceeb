// The editor's text file format: lines separated by CR LF (or, for a file
// that came from a host without CR LF, by LF alone), data ending before the
// first Ctrl-Z, one Ctrl-Z written after a DOS text, no trailing blanks
// written, long lines cut into pieces when read. Every block read and block
// write goes through one 2048-byte buffer.
#pragma once

#include <array>
#include <cstdint>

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

// How a text's file ends its lines. A file holding LF but no CR LF anywhere
// has LF line ends; it is written back the same way and without the Ctrl-Z.
enum class LineEnd : std::uint8_t { kCrLf, kLf };

inline int LineEndLength(LineEnd end) { return end == LineEnd::kCrLf ? 2 : 1; }

using FileBuffer = std::array<std::uint8_t, kFileBufferSize>;

}  // namespace editor
