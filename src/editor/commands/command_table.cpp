#include "editor/commands/command_table.h"

#include <array>

#include "editor/commands/blocks.h"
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
#include "editor/commands/undo.h"
#include "editor/commands/window_commands.h"
#include "editor/commands/word_movement.h"
#include "editor/io/screen.h"

namespace editor {
namespace {

using C = EditorCommand;
using G = CommandGroupId;
using S = EditorSession;
using U = UndoScope;

EditorState& Store(S& s) { return s.editor.store; }

// A character move is shown at once, not left to the idle update.
void MoveByCharacter(S& s, void (*move)(EditorState&)) {
  move(Store(s));
  EditWindow& w = *Store(s).currentWindow;
  KeepCursorVisible(w);
  PlaceCursor(s.editor);
  PaintStatusLine(s.editor, w);
}

// A line move or scroll adds its one-line step to the pending scroll.
void AddScroll(S& s, std::int16_t step) {
  std::int16_t& pending = s.editor.display.pendingScroll;
  pending = static_cast<std::int16_t>(pending + step);
}

void MoveByLine(S& s, std::int16_t (*move)(EditorState&)) {
  s.commands.scrollStep = move(Store(s));
  AddScroll(s, s.commands.scrollStep);
}

template <int n>
void SetMarkerN(S& s) {
  SetMarker(s, n);
}
template <int n>
void GotoMarkerN(S& s) {
  GotoMarker(s, n);
}

constexpr CommandRow kRows[] = {
    {C::CharLeft, "CharLeft", G::Move, [](S& s) { MoveByCharacter(s, CharLeft); }},
    {C::CharRight, "CharRight", G::Move, [](S& s) { MoveByCharacter(s, CharRight); }},
    {C::WordLeft, "WordLeft", G::Move, [](S& s) { WordLeft(Store(s)); }},
    {C::WordRight, "WordRight", G::Move, [](S& s) { WordRight(Store(s)); }},
    {C::LineUp, "LineUp", G::Move, [](S& s) { MoveByLine(s, LineUp); }},
    {C::LineDown, "LineDown", G::Move, [](S& s) { MoveByLine(s, LineDown); }},
    {C::ScrollUp, "ScrollUp", G::Move, [](S& s) { AddScroll(s, ScrollUp(Store(s))); }},
    {C::ScrollDown, "ScrollDown", G::Move, [](S& s) { AddScroll(s, ScrollDown(Store(s))); }},
    {C::PageDown, "PageDown", G::Move, [](S& s) { PageDown(Store(s)); }},
    {C::PageUp, "PageUp", G::Move, [](S& s) { PageUp(Store(s)); }},
    {C::TextStart, "TextStart", G::Jump, [](S& s) { TextStart(Store(s)); }},
    {C::TextEnd, "TextEnd", G::Jump, [](S& s) { TextEnd(Store(s)); }},
    {C::LineStart, "LineStart", G::Jump, [](S& s) { LineStart(Store(s)); }},
    {C::LineEnd, "LineEnd", G::Jump, [](S& s) { LineEnd(Store(s)); }},
    {C::WindowTop, "WindowTop", G::Jump, [](S& s) { WindowTop(Store(s)); }},
    {C::WindowBottom, "WindowBottom", G::Jump, [](S& s) { WindowBottom(Store(s)); }},
    {C::GotoLine, "GotoLine", G::Jump, GotoLine},
    {C::GotoColumn, "GotoColumn", G::Jump, GotoColumn},
    {C::GotoPreviousPosition, "GotoPreviousPosition", G::Jump,
     [](S& s) { GotoPosition(Store(s), Store(s).previousPosition); }},
    {C::UndoDelete, "UndoDelete", G::Edit, UndoDelete, U::CursorLines},
    {C::RestoreLine, "RestoreLine", G::Edit, RestoreLine, U::CursorLines},
    {C::Tab, "Tab", G::Edit, [](S& s) { Tab(Store(s)); }, U::CursorLines},
    {C::LiteralChar, "LiteralChar", G::Edit, LiteralChar, U::CursorLines},
    {C::NewLine, "NewLine", G::Edit, [](S& s) { NewLine(Store(s)); }, U::CursorLines},
    {C::InsertLine, "InsertLine", G::Edit, [](S& s) { InsertLine(Store(s)); }, U::CursorLines},
    {C::DeleteChar, "DeleteChar", G::Edit, [](S& s) { DeleteChar(Store(s)); }, U::CursorLines},
    {C::DeleteLeftChar, "DeleteLeftChar", G::Edit, [](S& s) { DeleteLeftChar(Store(s)); }, U::CursorLines},
    {C::DeleteWord, "DeleteWord", G::Edit,
     [](S& s) {
       if (DeleteWord(Store(s))) s.commands.lineSnapshotDue = true;
     }, U::CursorLines},
    {C::DeleteToLineEnd, "DeleteToLineEnd", G::Edit, [](S& s) { DeleteToLineEnd(Store(s)); }, U::CursorLines},
    {C::DeleteLine, "DeleteLine", G::Edit, [](S& s) { DeleteLine(Store(s)); }, U::CursorLines},
    {C::Find, "Find", G::SearchAndFile, Find},
    {C::FindReplace, "FindReplace", G::SearchAndFile, FindReplace, U::Replace},
    {C::FindNext, "FindNext", G::SearchAndFile, FindNext, U::Replace},
    {C::Abandon, "Abandon", G::SearchAndFile, Abandon},
    {C::ReadFile, "ReadFile", G::SearchAndFile, ReadFile, U::CursorLinesAndBlock},
    {C::SaveContinue, "SaveContinue", G::SearchAndFile, SaveContinue},
    {C::WriteBlock, "WriteBlock", G::SearchAndFile, WriteBlock},
    {C::SaveExit, "SaveExit", G::SearchAndFile, SaveExit},
    {C::AddWindow, "AddWindow", G::Window, AddWindow},
    {C::SizeWindow, "SizeWindow", G::Window, SizeWindow},
    {C::NextWindow, "NextWindow", G::Window, NextWindow},
    {C::MarkBlockBegin, "MarkBlockBegin", G::Block, MarkBlockBegin},
    {C::MarkBlockEnd, "MarkBlockEnd", G::Block, MarkBlockEnd},
    {C::GotoBlockBegin, "GotoBlockBegin", G::Block, GotoBlockBegin},
    {C::GotoBlockEnd, "GotoBlockEnd", G::Block, GotoBlockEnd},
    {C::CopyBlock, "CopyBlock", G::Block, CopyBlock, U::BlockCopy},
    {C::MoveBlock, "MoveBlock", G::Block, MoveBlock, U::Block},
    {C::DeleteBlock, "DeleteBlock", G::Block, DeleteBlock, U::Block},
    {C::HideBlock, "HideBlock", G::Block, HideBlock},
    {C::MarkWord, "MarkWord", G::Block, MarkWord},
    {C::ToggleMarkers, "ToggleMarkers", G::Block, ToggleMarkers},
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
    {C::ToggleInsert, "ToggleInsert", G::Mode, [](S& s) { ToggleInsert(Store(s)); }},
    {C::ToggleIndent, "ToggleIndent", G::Mode, [](S& s) { ToggleIndent(Store(s)); }},
    {C::Help, "Help", G::Other, Help},
    {C::SaveAs, "SaveAs", G::Other, SaveAs},
    {C::PreviousWindow, "PreviousWindow", G::Other, PreviousWindow},
    {C::AbortKey, "AbortKey", G::None, nullptr},
    {C::Undo, "Undo", G::Edit, Undo},
    {C::Redo, "Redo", G::Edit, Redo},
};

// That a row has a handler exactly where it has a group is left to the
// tests: with the sanitizers' null checks a function's address is no
// constant the compiler may compare.
constexpr bool RowsFollowTheCodes() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (CodeOf(kRows[i].code) != static_cast<int>(i) || kRows[i].name.empty()) return false;
  }
  return true;
}
static_assert(std::size(kRows) == kLastEditorCommand + 1, "one row for every command code");
static_assert(RowsFollowTheCodes(), "rows in code order, each named");

}  // namespace

std::span<const CommandRow> CommandTable() { return kRows; }

const CommandRow* FindCommandRow(EditorCommand command) {
  const int code = CodeOf(command);
  return code >= 0 && code <= kLastEditorCommand ? &kRows[code] : nullptr;
}

std::string_view CommandName(EditorCommand command) {
  const CommandRow* row = FindCommandRow(command);
  return row != nullptr ? row->name : std::string_view{};
}

int CommandGroup(EditorCommand command) {
  const CommandRow* row = FindCommandRow(command);
  return row != nullptr ? static_cast<int>(row->group) : 0;
}

void RunCommand(EditorSession& session, EditorCommand command) {
  const CommandRow* row = FindCommandRow(command);
  if (row == nullptr || row->run == nullptr) return;
  RunAsStep(session, row->undo, row->run);
  // Each block and marker command leaves the line snapshot due.
  if (row->group == G::Block) session.commands.lineSnapshotDue = true;
}

}  // namespace editor
