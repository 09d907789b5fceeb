// The editor's command codes. Each code's name, group and handler are one
// row of the command table (command_table.cpp), which checks at compile time
// that it holds every code in order.
#pragma once

#include <cstdint>
#include <string_view>

namespace editor {

enum class EditorCommand : std::int8_t {
  CharLeft = 0,
  CharRight = 1,
  WordLeft = 2,
  WordRight = 3,
  LineUp = 4,
  LineDown = 5,
  ScrollUp = 6,
  ScrollDown = 7,
  PageDown = 8,
  PageUp = 9,
  TextStart = 10,
  TextEnd = 11,
  LineStart = 12,
  LineEnd = 13,
  WindowTop = 14,
  WindowBottom = 15,
  GotoLine = 16,
  GotoColumn = 17,
  GotoPreviousPosition = 18,
  UndoDelete = 19,
  RestoreLine = 20,
  Tab = 21,
  LiteralChar = 22,
  NewLine = 23,
  InsertLine = 24,
  DeleteChar = 25,
  DeleteLeftChar = 26,
  DeleteWord = 27,
  DeleteToLineEnd = 28,
  DeleteLine = 29,
  Find = 30,
  FindReplace = 31,
  FindNext = 32,
  Abandon = 33,
  ReadFile = 34,
  SaveContinue = 35,
  WriteBlock = 36,
  SaveExit = 37,
  AddWindow = 38,
  SizeWindow = 39,
  NextWindow = 40,
  MarkBlockBegin = 41,
  MarkBlockEnd = 42,
  GotoBlockBegin = 43,
  GotoBlockEnd = 44,
  CopyBlock = 45,
  MoveBlock = 46,
  DeleteBlock = 47,
  HideBlock = 48,
  MarkWord = 49,
  ToggleMarkers = 50,
  SetMarker0 = 51,
  SetMarker1 = 52,
  SetMarker2 = 53,
  SetMarker3 = 54,
  SetMarker4 = 55,
  GotoMarker0 = 56,
  GotoMarker1 = 57,
  GotoMarker2 = 58,
  GotoMarker3 = 59,
  GotoMarker4 = 60,
  ToggleInsert = 61,
  ToggleIndent = 62,
  Help = 63,
  SaveAs = 64,
  PreviousWindow = 65,
  AbortKey = 66,
  Undo = 67,
  Redo = 68,
};

inline constexpr int kLastEditorCommand = 68;

inline constexpr std::int8_t CodeOf(EditorCommand command) { return static_cast<std::int8_t>(command); }

// The groups of commands. The dispatcher treats the block group apart (the
// Restore-line snapshot is taken after each of its commands); None runs no
// command.
enum class CommandGroupId : std::uint8_t {
  None = 0,
  Move = 1,
  Jump = 2,
  Edit = 3,
  SearchAndFile = 4,
  Window = 5,
  Block = 6,
  Mode = 7,
  Other = 8,
};

// The command's name ("CharLeft"); empty for a code outside the table.
std::string_view CommandName(EditorCommand command);

// The group of a code: 1 to 8, or 0 for a code that runs no command
// (AbortKey, and anything else a key table entry might carry).
int CommandGroup(EditorCommand command);

}  // namespace editor
