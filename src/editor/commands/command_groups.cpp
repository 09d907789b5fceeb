/*
 * Turns a command code into a call of the free function that carries it out. RunCommandGroup asks
 * CommandGroup for a number from 1 to 8 and hands the code to that group's helper, whose switch
 * picks the exact handler. Most handlers change the store or session directly. What the dispatcher
 * needs afterwards is left in shared state: scroll steps are added to pendingScroll, and
 * lineSnapshotDue asks for a fresh line snapshot. DispatchCommand reads both once RunCommandGroup
 * has returned.
 */
#include "editor/commands/command_groups.h"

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

// Group 1: moves by characters, words, lines and pages.
void RunMove(EditorSession& session, C command) {
  Editor& editor = session.editor;
  EditorState& ed = editor.store;
  // A reference, so the additions below reach the display's own counter, which the dispatcher
  // tests after the command.
  std::int16_t& pendingScroll = editor.display.pendingScroll;
  switch (command) {
    case C::CharLeft:
    case C::CharRight: {
      // The two moves share a case because the same display steps follow either of them.
      if (command == C::CharLeft) {
        CharLeft(ed);
      } else {
        CharRight(ed);
      }
      // Shown at once, not left to the idle update.
      EditWindow& w = *ed.currentWindow;
      KeepCursorVisible(w);
      PlaceCursor(editor);
      PaintStatusLine(editor, w);
      break;
    }
    case C::WordLeft: WordLeft(ed); break;
    case C::WordRight: WordRight(ed); break;
    case C::LineUp:
    case C::LineDown:
      session.commands.scrollStep = command == C::LineUp ? LineUp(ed) : LineDown(ed);
      // Added to the counter rather than assigned, so steps still waiting to be shown are not
      // lost: with 2 pending, a step of 1 gives 3 and a step of -1 gives 1. The sum is computed as
      // int, hence the cast back.
      pendingScroll = static_cast<std::int16_t>(pendingScroll + session.commands.scrollStep);
      break;
    // The scroll commands add to the pending steps only; scrollStep keeps what the last line move
    // left in it.
    case C::ScrollUp: pendingScroll = static_cast<std::int16_t>(pendingScroll + ScrollUp(ed)); break;
    case C::ScrollDown: pendingScroll = static_cast<std::int16_t>(pendingScroll + ScrollDown(ed)); break;
    case C::PageDown: PageDown(ed); break;
    case C::PageUp: PageUp(ed); break;
    default: break;
  }
}

// Group 2: jumps.
void RunJump(EditorSession& session, C command) {
  EditorState& ed = session.editor.store;
  switch (command) {
    case C::TextStart: TextStart(ed); break;
    case C::TextEnd: TextEnd(ed); break;
    case C::LineStart: LineStart(ed); break;
    case C::LineEnd: LineEnd(ed); break;
    case C::WindowTop: WindowTop(ed); break;
    case C::WindowBottom: WindowBottom(ed); break;
    case C::GotoLine: GotoLine(session); break;
    case C::GotoColumn: GotoColumn(session); break;
    // The dispatcher stores the new previousPosition only after this returns, so the jump still
    // sees the old one. The place it started from then becomes the previous position, and
    // repeating the command goes back and forth.
    case C::GotoPreviousPosition: GotoPosition(ed, ed.previousPosition); break;
    default: break;
  }
}

// Group 3: editing.
void RunEdit(EditorSession& session, C command) {
  EditorState& ed = session.editor.store;
  switch (command) {
    case C::UndoDelete: UndoDelete(session); break;
    case C::RestoreLine: RestoreLine(session); break;
    case C::Tab: Tab(ed); break;
    case C::LiteralChar: LiteralChar(session); break;
    case C::NewLine: NewLine(ed); break;
    case C::InsertLine: InsertLine(ed); break;
    case C::DeleteChar: DeleteChar(ed); break;
    case C::DeleteLeftChar: DeleteLeftChar(ed); break;
    case C::DeleteWord:
      // True means the next line was joined to this one. The cursor may then still be on the same
      // line, which the dispatcher's comparison of lines would take as no reason for a new
      // snapshot, so it is requested here.
      if (DeleteWord(ed)) session.commands.lineSnapshotDue = true;
      break;
    case C::DeleteToLineEnd: DeleteToLineEnd(ed); break;
    case C::DeleteLine: DeleteLine(ed); break;
    default: break;
  }
}

// Group 4: search and the file commands.
void RunSearchAndFile(EditorSession& session, C command) {
  switch (command) {
    case C::Find: Find(session); break;
    case C::FindReplace: FindReplace(session); break;
    case C::FindNext: FindNext(session); break;
    // Abandon and SaveExit can close the last window, which leaves currentWindow null. Nothing
    // after these calls may use the window; the dispatcher checks fileWindowCount before it does.
    case C::Abandon: Abandon(session); break;
    case C::ReadFile: ReadFile(session); break;
    case C::SaveContinue: SaveContinue(session); break;
    case C::WriteBlock: WriteBlock(session); break;
    case C::SaveExit: SaveExit(session); break;
    default: break;
  }
}

// Group 5: windows.
void RunWindow(EditorSession& session, C command) {
  switch (command) {
    case C::AddWindow: AddWindow(session); break;
    case C::SizeWindow: SizeWindow(session); break;
    case C::NextWindow: NextWindow(session); break;
    default: break;
  }
}

// Group 6: block and markers; each leaves the line snapshot due.
void RunBlock(EditorSession& session, C command) {
  const int code = CodeOf(command);
  switch (command) {
    case C::MarkBlockBegin: MarkBlockBegin(session); break;
    case C::MarkBlockEnd: MarkBlockEnd(session); break;
    case C::GotoBlockBegin: GotoBlockBegin(session); break;
    case C::GotoBlockEnd: GotoBlockEnd(session); break;
    case C::CopyBlock: CopyBlock(session); break;
    case C::MoveBlock: MoveBlock(session); break;
    case C::DeleteBlock: DeleteBlock(session); break;
    case C::HideBlock: HideBlock(session); break;
    case C::MarkWord: MarkWord(session); break;
    case C::ToggleMarkers: ToggleMarkers(session); break;
    default:
      // The marker number is the distance from the first code of its range, so both ranges must
      // stay consecutive: code 53 sets marker 2 and code 58 goes to marker 2.
      if (code >= CodeOf(C::SetMarker0) && code <= CodeOf(C::SetMarker4)) {
        SetMarker(session, code - CodeOf(C::SetMarker0));
      } else if (code >= CodeOf(C::GotoMarker0) && code <= CodeOf(C::GotoMarker4)) {
        GotoMarker(session, code - CodeOf(C::GotoMarker0));
      }
      break;
  }
  // Reached from every case, including a command that found nothing to do. The dispatcher clears
  // the flag when it has taken the snapshot.
  session.commands.lineSnapshotDue = true;
}

// Group 7: the window's modes.
void RunMode(EditorSession& session, C command) {
  // The codes differ, so at most one of the two tests holds.
  if (command == C::ToggleInsert) ToggleInsert(session.editor.store);
  if (command == C::ToggleIndent) ToggleIndent(session.editor.store);
}

// Group 8: help, save as, previous window.
void RunOther(EditorSession& session, C command) {
  switch (command) {
    case C::Help: Help(session); break;
    case C::SaveAs: SaveAs(session); break;
    case C::PreviousWindow: PreviousWindow(session); break;
    default: break;
  }
}

}  // namespace

// The group numbers here must agree with the ranges behind CommandGroup. DeleteWord, code 27, lies
// above 18 and not above 29, so it is group 3 and goes to RunEdit. A code moved to another range
// without its case ends in that group's default and does nothing.
void RunCommandGroup(EditorSession& session, EditorCommand command) {
  switch (CommandGroup(command)) {
    case 1: RunMove(session, command); break;
    case 2: RunJump(session, command); break;
    case 3: RunEdit(session, command); break;
    case 4: RunSearchAndFile(session, command); break;
    case 5: RunWindow(session, command); break;
    case 6: RunBlock(session, command); break;
    case 7: RunMode(session, command); break;
    case 8: RunOther(session, command); break;
    default: break;
  }
}

}  // namespace editor
