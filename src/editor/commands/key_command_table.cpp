// The built-in key table. An extended key is 0 and its scan code; a control
// key is its control code; the second key of a prefix sequence is stored
// folded (Ctrl-K B as 0B 02).
#include "editor/commands/key_command_table.h"

#include <array>

namespace editor {
namespace {

constexpr std::array<std::uint8_t, kKeyTableAreaSize> kArea = {
    // clang-format off
    2, 0x00, 0x4B, 0,   // Left            CharLeft
    1, 0x13, 0,         // Ctrl-S          CharLeft
    2, 0x00, 0x4D, 1,   // Right           CharRight
    1, 0x04, 1,         // Ctrl-D          CharRight
    2, 0x00, 0x73, 2,   // Ctrl-Left       WordLeft
    1, 0x01, 2,         // Ctrl-A          WordLeft
    2, 0x00, 0x74, 3,   // Ctrl-Right      WordRight
    1, 0x06, 3,         // Ctrl-F          WordRight
    2, 0x00, 0x48, 4,   // Up              LineUp
    1, 0x05, 4,         // Ctrl-E          LineUp
    2, 0x00, 0x50, 5,   // Down            LineDown
    1, 0x18, 5,         // Ctrl-X          LineDown
    1, 0x17, 6,         // Ctrl-W          ScrollUp
    1, 0x1A, 7,         // Ctrl-Z          ScrollDown
    2, 0x00, 0x51, 8,   // PgDn            PageDown
    1, 0x03, 8,         // Ctrl-C          PageDown
    2, 0x00, 0x49, 9,   // PgUp            PageUp
    1, 0x12, 9,         // Ctrl-R          PageUp
    2, 0x00, 0x84, 10,  // Ctrl-PgUp       TextStart
    2, 0x11, 0x12, 10,  // Ctrl-Q Ctrl-R   TextStart
    2, 0x00, 0x76, 11,  // Ctrl-PgDn       TextEnd
    2, 0x11, 0x03, 11,  // Ctrl-Q Ctrl-C   TextEnd
    2, 0x00, 0x47, 12,  // Home            LineStart
    2, 0x11, 0x13, 12,  // Ctrl-Q Ctrl-S   LineStart
    2, 0x00, 0x4F, 13,  // End             LineEnd
    2, 0x11, 0x04, 13,  // Ctrl-Q Ctrl-D   LineEnd
    2, 0x00, 0x77, 14,  // Ctrl-Home       WindowTop
    2, 0x11, 0x05, 14,  // Ctrl-Q Ctrl-E   WindowTop
    2, 0x00, 0x75, 15,  // Ctrl-End        WindowBottom
    2, 0x11, 0x18, 15,  // Ctrl-Q Ctrl-X   WindowBottom
    2, 0x0A, 0x0C, 16,  // Ctrl-J Ctrl-L   GotoLine
    2, 0x00, 0x22, 16,  // Alt-G           GotoLine
    2, 0x0A, 0x03, 17,  // Ctrl-J Ctrl-C   GotoColumn
    2, 0x11, 0x10, 18,  // Ctrl-Q Ctrl-P   GotoPreviousPosition
    2, 0x11, 0x15, 19,  // Ctrl-Q Ctrl-U   UndoDelete
    2, 0x11, 0x0C, 20,  // Ctrl-Q Ctrl-L   RestoreLine
    1, 0x09, 21,        // Ctrl-I (Tab)    Tab
    1, 0x10, 22,        // Ctrl-P          LiteralChar
    1, 0x0D, 23,        // Ctrl-M (Enter)  NewLine
    1, 0x0E, 24,        // Ctrl-N          InsertLine
    2, 0x00, 0x53, 25,  // Del             DeleteChar
    1, 0x07, 25,        // Ctrl-G          DeleteChar
    1, 0x08, 26,        // Ctrl-H          DeleteLeftChar
    1, 0x7F, 26,        // DEL (127)       DeleteLeftChar
    1, 0x14, 27,        // Ctrl-T          DeleteWord
    2, 0x11, 0x19, 28,  // Ctrl-Q Ctrl-Y   DeleteToLineEnd
    1, 0x19, 29,        // Ctrl-Y          DeleteLine
    2, 0x11, 0x06, 30,  // Ctrl-Q Ctrl-F   Find
    2, 0x00, 0x1F, 30,  // Alt-S           Find
    2, 0x11, 0x01, 31,  // Ctrl-Q Ctrl-A   FindReplace
    2, 0x00, 0x14, 31,  // Alt-T           FindReplace
    1, 0x0C, 32,        // Ctrl-L          FindNext
    2, 0x0B, 0x11, 33,  // Ctrl-K Ctrl-Q   Abandon
    2, 0x00, 0x10, 33,  // Alt-Q           Abandon
    2, 0x0B, 0x12, 34,  // Ctrl-K Ctrl-R   ReadFile
    2, 0x00, 0x13, 34,  // Alt-R           ReadFile
    2, 0x0B, 0x13, 35,  // Ctrl-K Ctrl-S   SaveContinue
    2, 0x0B, 0x17, 36,  // Ctrl-K Ctrl-W   WriteBlock
    2, 0x00, 0x11, 36,  // Alt-W           WriteBlock
    2, 0x0B, 0x18, 37,  // Ctrl-K Ctrl-X   SaveExit
    2, 0x00, 0x3C, 37,  // F2              SaveExit
    2, 0x00, 0x56, 38,  // Shift-F3        AddWindow
    2, 0x0F, 0x13, 39,  // Ctrl-O Ctrl-S   SizeWindow
    2, 0x0F, 0x0E, 40,  // Ctrl-O Ctrl-N   NextWindow
    2, 0x00, 0x40, 40,  // F6              NextWindow
    2, 0x0B, 0x02, 41,  // Ctrl-K Ctrl-B   MarkBlockBegin
    2, 0x00, 0x41, 41,  // F7              MarkBlockBegin
    2, 0x0B, 0x0B, 42,  // Ctrl-K Ctrl-K   MarkBlockEnd
    2, 0x00, 0x42, 42,  // F8              MarkBlockEnd
    2, 0x11, 0x02, 43,  // Ctrl-Q Ctrl-B   GotoBlockBegin
    2, 0x11, 0x0B, 44,  // Ctrl-Q Ctrl-K   GotoBlockEnd
    2, 0x0B, 0x03, 45,  // Ctrl-K Ctrl-C   CopyBlock
    2, 0x0B, 0x16, 46,  // Ctrl-K Ctrl-V   MoveBlock
    2, 0x0B, 0x19, 47,  // Ctrl-K Ctrl-Y   DeleteBlock
    2, 0x0B, 0x08, 48,  // Ctrl-K Ctrl-H   HideBlock
    2, 0x0B, 0x14, 49,  // Ctrl-K Ctrl-T   MarkWord
    2, 0x0B, 0x0D, 50,  // Ctrl-K Ctrl-M   ToggleMarkers
    2, 0x0B, 0x30, 51,  // Ctrl-K 0        SetMarker0
    2, 0x0B, 0x31, 52,  // Ctrl-K 1        SetMarker1
    2, 0x0B, 0x32, 53,  // Ctrl-K 2        SetMarker2
    2, 0x0B, 0x33, 54,  // Ctrl-K 3        SetMarker3
    2, 0x0B, 0x34, 55,  // Ctrl-K 4        SetMarker4
    2, 0x11, 0x30, 56,  // Ctrl-Q 0        GotoMarker0
    2, 0x11, 0x31, 57,  // Ctrl-Q 1        GotoMarker1
    2, 0x11, 0x32, 58,  // Ctrl-Q 2        GotoMarker2
    2, 0x11, 0x33, 59,  // Ctrl-Q 3        GotoMarker3
    2, 0x11, 0x34, 60,  // Ctrl-Q 4        GotoMarker4
    1, 0x16, 61,        // Ctrl-V          ToggleInsert
    2, 0x00, 0x52, 61,  // Ins             ToggleInsert
    2, 0x11, 0x09, 62,  // Ctrl-Q Ctrl-I   ToggleIndent
    2, 0x00, 0x3B, 63,  // F1              Help
    2, 0x0B, 0x0E, 64,  // Ctrl-K Ctrl-N   SaveAs
    2, 0x0F, 0x10, 65,  // Ctrl-O Ctrl-P   PreviousWindow
    2, 0x00, 0x59, 65,  // Shift-F6        PreviousWindow
    1, 0x15, 66,        // Ctrl-U          AbortKey
    0,                  // end of the table; the rest of the area is zero
    // clang-format on
};

}  // namespace

std::span<const std::uint8_t, kKeyTableAreaSize> KeyCommandTableArea() { return kArea; }

}  // namespace editor
