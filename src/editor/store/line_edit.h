// Splitting, joining and opening gaps in lines. Block ends and windows are
// not touched here (SplitLine and JoinNextLine do that); markers follow.
#pragma once

#include "editor/store/editor_state.h"
#include "editor/store/text_line.h"

namespace editor {

// The characters from the position's column to the end of its line move
// into a new line linked after it. Nil after message 35, line unchanged.
// A column below 1 counts as 1. The new line is sized for the characters it
// takes, so splitting never fails with "Line too long", even for a line of
// more than 132 characters.
TextLine* SplitLineAt(EditorState& ed, TextPosition position);

// Places the following line's characters after position column of line
// (column held to 0..32767); the following line leaves the chain and is
// freed, its markers moving to line. Characters already standing after
// column are overwritten, so callers pass column >= LineLength(line). False
// after message 41 or 35, with nothing changed; true otherwise (also when
// there is no following line, which does nothing).
bool AppendNextLine(EditorState& ed, TextLine& line, int column);

// The join itself, for callers that already grew line so that capacity >=
// column + LineLength(line.next).
void AppendGrownNextLine(EditorState& ed, TextLine& line, int column);

// Opens count blanks at column (held to 1..32767, count to 32767 at most);
// the characters from
// the column on move right, and block ends and markers after it follow.
// False after message 41 or 35, nothing changed. A count below 1 does nothing.
bool InsertBlanks(EditorState& ed, TextLine& line, int column, int count);

}  // namespace editor
