// Numbers of the messages the text store reports (the message table maps
// them to their texts).
#pragma once

namespace editor {

inline constexpr int kMessageWindowTooSmall = 22;        // "  Window size too small"
inline constexpr int kMessageInsufficientMemory = 35;    // "  Insufficient memory"
inline constexpr int kMessageLineTooLong = 41;           // "  Line too long"
inline constexpr int kMessageInvalidPath = 122;          // "  Invalid directory path"
inline constexpr int kMessageNoMoreWindows = 127;        // "  Cannot create another window now"

}  // namespace editor
