// Texts of the store made from strings and read back as strings: the one
// way the tests of every level put lines into a window's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/store/editor_state.h"

namespace support {

// The characters of a line, positions 1 to its length.
std::string Text(const editor::TextLine& line);
// The characters of each line from first to the text's end.
std::vector<std::string> TextOf(const editor::TextLine* first);
// Line n (from 1) of the window's text; nil past its end.
editor::TextLine* LineAt(const editor::EditWindow& w, int n);

// Writes s at position 1 of the line, growing it as needed; false when the
// store refuses the room (its message reported).
bool PutText(editor::EditorState& ed, editor::TextLine& line, std::string_view s);
// The window's text (one blank line, as a new window has) takes the lines;
// false when the store refuses a line.
bool FillText(editor::EditorState& ed, editor::EditWindow& w, const std::vector<std::string>& lines);

}  // namespace support
