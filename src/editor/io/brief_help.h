// The brief help: five lines of the main keys at the top of the screen,
// shown and hidden by one command; while it shows, the message line and the
// windows stand below it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace editor {

struct Editor;

inline constexpr std::uint8_t kHelpAttribute = 0x0E;
inline constexpr int kHelpRows = 5;

// The help lines, 80 characters each; the bar is the box character B3h.
extern const std::array<std::string_view, kHelpRows> kHelpLines;

// Shows the help when it is hidden (the top window ends on row 10 at least
// and its status line moves to row 8, the message line to row 7), hides it
// when it shows (the top window gets its rows back).
void ToggleHelp(Editor& editor);

}  // namespace editor
