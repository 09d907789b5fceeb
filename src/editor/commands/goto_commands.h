// The jumps that ask for their target: Go to line (16) and Go to column
// (17), with the number prompt's default and relative answers.
#pragma once

#include "editor/io/editor.h"

namespace editor {

// Line numbers are recounted first (without giving way to keys), so that a
// relative answer counts from the right line; an answer below 1 goes to
// line 1, one beyond the end to the last line.
void GotoLine(Editor& editor);
// Columns 1 to 132 only; any other answer does nothing.
void GotoColumn(Editor& editor);

}  // namespace editor
