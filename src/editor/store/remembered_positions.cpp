/*
 * Unsets remembered positions by comparing their line pointers with the address of one line, so it
 * must run before that address can be given to another line.
 */
#include "editor/store/remembered_positions.h"

namespace editor {

void ClearMarkersOnLine(EditorState& ed, const TextLine& line) {
  for (TextPosition& marker : ed.markers) {
    if (marker.line == &line) marker.Clear();
  }
}

void ForgetLinePositions(EditorState& ed, const TextLine& line) {
  if (ed.blockBegin.line == &line || ed.blockEnd.line == &line) {
    ed.blockBegin.line = nullptr;
    ed.blockEnd.line = nullptr;
    ed.blockHidden = true;
  }
  ClearMarkersOnLine(ed, line);
  if (ed.previousPosition.line == &line) ed.previousPosition.Clear();
  if (ed.commandStart.line == &line) ed.commandStart.Clear();
  // Each snapshot end is tested alone, unlike the live block's ends above, so the other end keeps
  // its line; both columns stay.
  if (ed.snapshotBlockBegin.line == &line) ed.snapshotBlockBegin.line = nullptr;
  if (ed.snapshotBlockEnd.line == &line) ed.snapshotBlockEnd.line = nullptr;
  for (auto& [id, history] : ed.undo.texts) {
    if (history.anchor.position.line == &line) history.anchor.position.Clear();
  }
  for (TextPosition& held : ed.undoHeld) {
    if (held.line == &line) held.Clear();
  }
  if (ed.undo.typing.at.line == &line) ed.undo.typing.at.Clear();
}

}  // namespace editor
