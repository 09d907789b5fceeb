/*
 * Maps command codes to names and to dispatcher groups by two constant tables. Both depend on the
 * numeric order of the enumerators, so a new or moved code means changing the tables with it.
 */
#include "editor/commands/editor_command.h"

#include <array>

namespace editor {
namespace {

// The index is the code, so the order must match the enumerators. A name left out would shift the
// later ones and leave an empty entry at the end.
constexpr std::array<std::string_view, kLastEditorCommand + 1> kNames = {
    "CharLeft",       "CharRight",      "WordLeft",       "WordRight",      "LineUp",
    "LineDown",       "ScrollUp",       "ScrollDown",     "PageDown",       "PageUp",
    "TextStart",      "TextEnd",        "LineStart",      "LineEnd",        "WindowTop",
    "WindowBottom",   "GotoLine",       "GotoColumn",     "GotoPreviousPosition",
    "UndoDelete",     "RestoreLine",    "Tab",            "LiteralChar",    "NewLine",
    "InsertLine",     "DeleteChar",     "DeleteLeftChar", "DeleteWord",     "DeleteToLineEnd",
    "DeleteLine",     "Find",           "FindReplace",    "FindNext",       "Abandon",
    "ReadFile",       "SaveContinue",   "WriteBlock",     "SaveExit",       "AddWindow",
    "SizeWindow",     "NextWindow",     "MarkBlockBegin", "MarkBlockEnd",   "GotoBlockBegin",
    "GotoBlockEnd",   "CopyBlock",      "MoveBlock",      "DeleteBlock",    "HideBlock",
    "MarkWord",       "ToggleMarkers",  "SetMarker0",     "SetMarker1",     "SetMarker2",
    "SetMarker3",     "SetMarker4",     "GotoMarker0",    "GotoMarker1",    "GotoMarker2",
    "GotoMarker3",    "GotoMarker4",    "ToggleInsert",   "ToggleIndent",   "Help",
    "SaveAs",         "PreviousWindow", "AbortKey",
};

// The last code of each group 1 to 8; the groups are consecutive from 0.
constexpr std::array<int, 8> kGroupEnds = {9, 18, 29, 37, 40, 60, 62, 65};

}  // namespace

std::string_view CommandName(EditorCommand command) {
  const int code = CodeOf(command);
  return code >= 0 && code <= kLastEditorCommand ? kNames[static_cast<std::size_t>(code)] : std::string_view{};
}

int CommandGroup(EditorCommand command) {
  const int code = CodeOf(command);
  if (code < 0) return 0;
  // The first end not below the code decides: 38 is above 37 but not above 40, the fifth entry, so
  // the group is 5. Code 66 passes every end and gets 0.
  for (std::size_t g = 0; g < kGroupEnds.size(); ++g) {
    if (code <= kGroupEnds[g]) return static_cast<int>(g) + 1;
  }
  return 0;
}

}  // namespace editor
