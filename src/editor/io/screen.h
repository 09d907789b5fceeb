// The editor's screen output: the video set-up with its two adapter paths,
// the writes of rows, strings and attributes into video memory (waiting for
// the retrace where a CGA needs it), the cursor, and the painting of a
// window's text rows and status line.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/store/edit_window.h"
#include "editor/store/text_line.h"

namespace editor {

struct Editor;

// Sets the video state for this entry into the editor: layout, mode,
// segment, attribute roles, cursor shapes and the retrace wait.
void SetupVideo(Editor& editor);

// rowBuffer to screen row, characters as they are.
void WriteRow(Editor& editor, int row);
// As WriteRow, but a character below 32 shows as that character plus 64 in
// controlAttribute.
void WriteRowWithControls(Editor& editor, int row);
// The characters of text from (row, column) on, in one attribute.
void FastWrite(Editor& editor, std::string_view text, int row, int column, std::uint8_t attribute);
// The attribute of count cells from (row, column) on; characters stay.
void ChangeAttributes(Editor& editor, int count, int row, int column, std::uint8_t attribute);

void SetCursorShape(Editor& editor, std::uint16_t shape);
// insertCursor and the keyboard's Insert bit set, or overwriteCursor and
// the bit cleared.
void SetInsertCursor(Editor& editor, bool insert);
// Shapes the cursor by the current window's insertMode and puts it on the
// current window's cursor cell; clears cursorDirty.
void PlaceCursor(Editor& editor);
// Moves the window's firstShownColumn so that its cursor column is on screen.
void KeepCursorVisible(EditWindow& window);

// One text row of a window showing line (nil: below the text's end) from
// text column firstShownColumn: text, block highlight, marker digits and
// control characters.
void PaintWindowLine(Editor& editor, const TextLine* line, int row, Column firstShownColumn);
// The window's status line on its topRow; nothing while a key is waiting.
void PaintStatusLine(Editor& editor, const EditWindow& window);
// Tells the PC's video which rows are the windows' status lines: a host
// may show a change of theirs a moment late while keys come quickly.
void MarkStatusRows(Editor& editor);

}  // namespace editor
