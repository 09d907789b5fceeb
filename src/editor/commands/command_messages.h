// Numbers of the messages and prompts the commands show (the message table
// maps them to their texts).
#pragma once

namespace editor {

inline constexpr int kMessageInvalidMarker = 28;      // "  Invalid marker number"
inline constexpr int kMessageMarkerNotSet = 29;       // "  Marker has not been set"
inline constexpr int kMessageMarkerNotViewable = 30;  // "  Marker is not in a viewable window"
inline constexpr int kPromptGotoColumn = 311;         // " Go to Column number:"
inline constexpr int kPromptGotoLine = 312;           // " Go to Line number:"

}  // namespace editor
