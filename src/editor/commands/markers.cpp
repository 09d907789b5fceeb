/*
 * Keeps the numbered markers and the LineHasMarker flags of their lines in step, and leaves the
 * jump itself to GotoPosition.
 */
#include "editor/commands/markers.h"

#include "editor/commands/goto_position.h"
#include "editor/io/messages.h"
#include "editor/store/text_line.h"

namespace editor {
namespace {

bool ValidMarkerNumber(EditorState& ed, int n) {
  if (n >= 0 && n < kMarkerCount) return true;
  ed.ReportError(kMessageInvalidMarker);
  return false;
}

}  // namespace

void SetMarker(EditorState& ed, int n) {
  if (!ValidMarkerNumber(ed, n)) return;
  const EditWindow& w = *ed.currentWindow;
  TextMarker& marker = ed.markers[n];
  const TextMarker here{w.cursorLine, w.cursorColumn};
  // Another marker may sit on the same line; the loop at the end sets the flag again for it.
  if (marker.IsSet()) ClearLineFlag(*marker.line, LineHasMarker);
  // Line and column must both agree; another column on the same line moves the marker.
  if (marker == here) {
    marker.Clear();
  } else {
    marker = here;
  }
  ed.markersHidden = false;
  for (const TextMarker& m : ed.markers) {
    if (m.IsSet()) SetLineFlag(*m.line, LineHasMarker);
  }
}

void GotoMarker(EditorState& ed, int n) {
  if (ValidMarkerNumber(ed, n)) GotoPosition(ed, ed.markers[n]);
}

}  // namespace editor
