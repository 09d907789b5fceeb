/*
 * Each command code leads to a constant row, and the row's handler and undo scope decide how the
 * command runs. A code is looked up by using it as the array index, so the checks at compile time
 * on row order, row count and handlers are what make the lookup valid. RunCommand passes the row's
 * handler and scope to RunAsStep, and the handler then picks the store, the editor or the session
 * as its argument. The small wrappers ahead of the table add what a bare store function can't do:
 * immediate drawing, scroll steps for the dispatcher, the snapshot flag and fixed marker numbers.
 */
#include "editor/commands/command_table.h"

#include <array>

#include "editor/commands/block_editing.h"
#include "editor/commands/deletes.h"
#include "editor/commands/editing.h"
#include "editor/commands/editor_session.h"
#include "editor/commands/file_commands.h"
#include "editor/commands/find_replace.h"
#include "editor/commands/goto_commands.h"
#include "editor/commands/goto_position.h"
#include "editor/commands/movement.h"
#include "editor/commands/tab.h"
#include "editor/commands/typing.h"
#include "editor/commands/line_undo.h"
#include "editor/commands/markers.h"
#include "editor/commands/window_commands.h"
#include "editor/commands/word_movement.h"
#include "editor/io/brief_help.h"
#include "editor/io/screen.h"
#include "editor/io/text_saving.h"
#include "editor/store/block_markers.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/window_list.h"

namespace editor {
namespace {

using C = EditorCommand;
using G = CommandGroupId;
using S = EditorSession;
using U = UndoScope;

// A character move is shown at once, not left to the idle update.
template <void (*move)(EditorState&)>
void MoveByCharacter(Editor& editor) {
  move(editor.store);
  EditWindow& w = *editor.store.currentWindow;
  // This comes before the two drawing calls because it may change the window they draw from.
  KeepCursorVisible(w);
  PlaceCursor(editor);
  PaintStatusLine(editor, w);
}

// A line move or scroll adds its one-line step to the pending scroll.
void AddScroll(Editor& editor, std::int16_t step) {
  std::int16_t& pending = editor.display.pendingScroll;
  // Steps add up until the dispatcher sees a value other than 0 and calls ScrollOneStep: two steps
  // of +1 leave 2 pending, while +1 and -1 cancel to 0. The sum is computed as int, hence the cast
  // back.
  pending = static_cast<std::int16_t>(pending + step);
}

template <std::int16_t (*scroll)(EditorState&)>
void ScrollByLine(Editor& editor) {
  // Unlike MoveByLine, this leaves commands.scrollStep alone; only the pending scroll learns of
  // the step.
  AddScroll(editor, scroll(editor.store));
}

// A line move also tells the dispatcher whether the window scrolled.
template <std::int16_t (*move)(EditorState&)>
void MoveByLine(S& s) {
  // Assigned, not added: scrollStep describes this move alone and becomes 0 when the window did
  // not scroll, while the pending scroll accumulates.
  s.commands.scrollStep = move(s.editor.store);
  AddScroll(s.editor, s.commands.scrollStep);
}

// A word deleted past the line's end joins lines: the snapshot follows.
void DeleteWordCommand(S& s) {
  // After a join the cursor can still be on the same line, so the dispatcher's own test for a
  // changed line would not take the snapshot. The flag is only ever set here; the dispatcher
  // clears it once the snapshot is taken.
  if (DeleteWord(s.editor.store)) s.commands.lineSnapshotDue = true;
}

// A handler gets no marker number, so the number is part of the function itself: SetMarker2 runs
// SetMarkerN<2>, which calls SetMarker(ed, 2).
template <int n>
void SetMarkerN(EditorState& ed) {
  SetMarker(ed, n);
}
template <int n>
void GotoMarkerN(EditorState& ed) {
  GotoMarker(ed, n);
}

// A row's position must equal its code, so a new row goes where its code puts it. The parameter
// type of the named function selects the handler's level. A row without a fifth value has
// UndoScope::None, as Undo and Redo do. FindNext carries the Replace scope although Find has none,
// because it may repeat a replace.
constexpr CommandRow kRows[] = {
    {C::CharLeft, "CharLeft", G::Move, MoveByCharacter<CharLeft>},
    {C::CharRight, "CharRight", G::Move, MoveByCharacter<CharRight>},
    {C::WordLeft, "WordLeft", G::Move, WordLeft},
    {C::WordRight, "WordRight", G::Move, WordRight},
    {C::LineUp, "LineUp", G::Move, MoveByLine<LineUp>},
    {C::LineDown, "LineDown", G::Move, MoveByLine<LineDown>},
    {C::ScrollUp, "ScrollUp", G::Move, ScrollByLine<ScrollUp>},
    {C::ScrollDown, "ScrollDown", G::Move, ScrollByLine<ScrollDown>},
    {C::PageDown, "PageDown", G::Move, PageDown},
    {C::PageUp, "PageUp", G::Move, PageUp},
    {C::TextStart, "TextStart", G::Jump, GoTextStart},
    {C::TextEnd, "TextEnd", G::Jump, TextEnd},
    {C::LineStart, "LineStart", G::Jump, LineStart},
    {C::LineEnd, "LineEnd", G::Jump, LineEnd},
    {C::WindowTop, "WindowTop", G::Jump, CursorToTopRow},
    {C::WindowBottom, "WindowBottom", G::Jump, CursorToBottomRow},
    {C::GotoLine, "GotoLine", G::Jump, GotoLine},
    {C::GotoColumn, "GotoColumn", G::Jump, GotoColumn},
    {C::GotoPreviousPosition, "GotoPreviousPosition", G::Jump, GotoPreviousPosition},
    {C::UndoDelete, "UndoDelete", G::Edit, UndoDelete, U::CursorLines},
    {C::RestoreLine, "RestoreLine", G::Edit, RestoreLine, U::CursorLines},
    {C::Tab, "Tab", G::Edit, Tab, U::CursorLines},
    {C::LiteralChar, "LiteralChar", G::Edit, LiteralChar, U::CursorLines},
    {C::NewLine, "NewLine", G::Edit, NewLine, U::CursorLines},
    {C::InsertLine, "InsertLine", G::Edit, InsertLine, U::CursorLines},
    {C::DeleteChar, "DeleteChar", G::Edit, DeleteChar, U::CursorLines},
    {C::DeleteLeftChar, "DeleteLeftChar", G::Edit, DeleteLeftChar, U::CursorLines},
    {C::DeleteWord, "DeleteWord", G::Edit, DeleteWordCommand, U::CursorLines},
    {C::DeleteToLineEnd, "DeleteToLineEnd", G::Edit, DeleteToLineEnd, U::CursorLines},
    {C::DeleteLine, "DeleteLine", G::Edit, DeleteLine, U::CursorLines},
    {C::Find, "Find", G::SearchAndFile, Find},
    {C::FindReplace, "FindReplace", G::SearchAndFile, FindReplace, U::Replace},
    {C::FindNext, "FindNext", G::SearchAndFile, FindNext, U::Replace},
    {C::Abandon, "Abandon", G::SearchAndFile, Abandon},
    {C::ReadFile, "ReadFile", G::SearchAndFile, ReadFile, U::CursorLinesAndBlock},
    {C::SaveContinue, "SaveContinue", G::SearchAndFile, SaveContinue},
    {C::WriteBlock, "WriteBlock", G::SearchAndFile, WriteBlockCommand},
    {C::SaveExit, "SaveExit", G::SearchAndFile, SaveExit},
    {C::AddWindow, "AddWindow", G::Window, AddWindow},
    {C::SizeWindow, "SizeWindow", G::Window, SizeWindow},
    {C::NextWindow, "NextWindow", G::Window, SelectNextWindow},
    {C::MarkBlockBegin, "MarkBlockBegin", G::Block, SetBlockBegin},
    {C::MarkBlockEnd, "MarkBlockEnd", G::Block, SetBlockEnd},
    {C::GotoBlockBegin, "GotoBlockBegin", G::Block, GotoBlockBegin},
    {C::GotoBlockEnd, "GotoBlockEnd", G::Block, GotoBlockEnd},
    {C::CopyBlock, "CopyBlock", G::Block, CopyBlock, U::BlockCopy},
    {C::MoveBlock, "MoveBlock", G::Block, MoveBlock, U::Block},
    {C::DeleteBlock, "DeleteBlock", G::Block, DeleteBlock, U::Block},
    {C::HideBlock, "HideBlock", G::Block, ToggleBlockHidden},
    {C::MarkWord, "MarkWord", G::Block, MarkWordAsBlock},
    {C::ToggleMarkers, "ToggleMarkers", G::Block, ToggleMarkersHidden},
    {C::SetMarker0, "SetMarker0", G::Block, SetMarkerN<0>},
    {C::SetMarker1, "SetMarker1", G::Block, SetMarkerN<1>},
    {C::SetMarker2, "SetMarker2", G::Block, SetMarkerN<2>},
    {C::SetMarker3, "SetMarker3", G::Block, SetMarkerN<3>},
    {C::SetMarker4, "SetMarker4", G::Block, SetMarkerN<4>},
    {C::GotoMarker0, "GotoMarker0", G::Block, GotoMarkerN<0>},
    {C::GotoMarker1, "GotoMarker1", G::Block, GotoMarkerN<1>},
    {C::GotoMarker2, "GotoMarker2", G::Block, GotoMarkerN<2>},
    {C::GotoMarker3, "GotoMarker3", G::Block, GotoMarkerN<3>},
    {C::GotoMarker4, "GotoMarker4", G::Block, GotoMarkerN<4>},
    {C::ToggleInsert, "ToggleInsert", G::Mode, ToggleInsert},
    {C::ToggleIndent, "ToggleIndent", G::Mode, ToggleIndent},
    {C::Help, "Help", G::Other, ToggleHelp},
    {C::SaveAs, "SaveAs", G::Other, SaveTextAs},
    {C::PreviousWindow, "PreviousWindow", G::Other, SelectPreviousWindow},
    {C::AbortKey, "AbortKey", G::None, nullptr},
    {C::Undo, "Undo", G::Edit, Undo},
    {C::Redo, "Redo", G::Edit, Redo},
};

constexpr bool RowsFollowTheCodes() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    // LineUp, for example, has code 4 and stands at index 4; a row slipped in before it would move
    // it to index 5 and stop the build.
    if (CodeOf(kRows[i].code) != static_cast<int>(i) || kRows[i].name.empty()) return false;
  }
  return true;
}
constexpr bool HandlersFollowTheGroups() {
  for (const CommandRow& row : kRows) {
    // Tested both ways: a group without a handler fails, and so does a handler without a group.
    // AbortKey is the one row with neither.
    if (row.run.RunsCommand() != (row.group != G::None)) return false;
  }
  return true;
}
// FindCommandRow accepts codes up to kLastEditorCommand, so a shorter table would let it index
// past the end.
static_assert(std::size(kRows) == kLastEditorCommand + 1, "one row for every command code");
static_assert(RowsFollowTheCodes(), "rows in code order, each named");
static_assert(HandlersFollowTheGroups(), "a handler exactly where the row has a group");

}  // namespace

// The span views a constant array of static lifetime, so callers may keep it, and pointers to its
// rows, for the whole run.
std::span<const CommandRow> CommandTable() { return kRows; }

const CommandRow* FindCommandRow(EditorCommand command) {
  const int code = CodeOf(command);
  // Both ends are tested before indexing, since a code may come from a key table entry with some
  // other value. Redo, code 68, is the last row; 69 gives nil.
  return code >= 0 && code <= kLastEditorCommand ? &kRows[code] : nullptr;
}

std::string_view CommandName(EditorCommand command) {
  const CommandRow* row = FindCommandRow(command);
  // A code outside the table gives an empty name, which no row has, as RowsFollowTheCodes
  // requires.
  return row != nullptr ? row->name : std::string_view{};
}

int CommandGroup(EditorCommand command) {
  const CommandRow* row = FindCommandRow(command);
  return row != nullptr ? static_cast<int>(row->group) : 0;
}

void RunCommand(EditorSession& session, EditorCommand command) {
  const CommandRow* row = FindCommandRow(command);
  // Unknown codes and AbortKey stop here, before RunAsStep, so they neither reach the undo
  // handling nor set the snapshot flag.
  if (row == nullptr || !row->run.RunsCommand()) return;
  RunAsStep(session, row->undo, row->run);
  // Each block and marker command leaves the line snapshot due.
  if (row->group == G::Block) session.commands.lineSnapshotDue = true;
}

}  // namespace editor
