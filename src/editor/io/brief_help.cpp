/*
 * Switches the help at the top of the screen on and off by moving the layout beneath it. Showing
 * saves the message and first window rows, pushes the top window down and redraws before writing
 * the help; hiding uses the saved rows to reverse the shift. The flag helpShown selects the
 * direction, so the saved rows are read only after a show has set them.
 */
#include "editor/io/brief_help.h"

#include <string>

#include "editor/io/editor.h"
#include "editor/io/idle_update.h"
#include "editor/io/screen.h"
#include "editor/store/cursor_bookkeeping.h"
#include "editor/store/window_list.h"

namespace editor {

const std::array<std::string_view, kHelpRows> kHelpLines = {
    "   F2 - Save & Exit \xB3  F7 - Begin Block \xB3 Sh-F3 - Add Window \xB3 ^L - Find Next   ",
    "  ^KS - Save & Cont \xB3  F8 - End Block   \xB3    F6 - Switch Win \xB3 ^KN - Save As... ",
    "Alt-Q - Abandon     \xB3 ^KC - Copy Block  \xB3 Alt-T - Translate  \xB3 ^Y  - Delete Line",
    "Alt-R - Read Block  \xB3 ^KV - Move Block  \xB3 Alt-S - Search     \xB3 ^OS - Size Win   ",
    "Alt-W - Write Block \xB3 ^QU - Undo Delete \xB3 Alt-G - Goto Line  \xB3 ^T  - Delete Word",
};

namespace {

// The top window must reach this row, so that it keeps rows for its text
// below the help.
constexpr std::int16_t kTopWindowLeastBottom = 10;
constexpr std::int16_t kHelpMessageRow = 7;
constexpr std::int16_t kHelpFirstWindowRow = 8;

void ShowHelp(Editor& editor) {
  FileState& files = editor.files;
  VideoState& video = editor.video;
  EditWindow& top = *editor.store.firstWindow;
  files.helpShown = true;
  if (top.bottomRow < kTopWindowLeastBottom) {
    // A top window ending on row 6 gives d = 4: it grows to row 10 and the window below starts 4
    // rows lower. This relies on a next window existing whenever the top one ends that high.
    const auto d = static_cast<std::int16_t>(kTopWindowLeastBottom - top.bottomRow);
    top.bottomRow = kTopWindowLeastBottom;
    EditWindow& below = *top.next;
    below.topRow = static_cast<std::int16_t>(below.topRow + d);
    SetFirstTextRow(below);
    ClampCursorRow(below);
  }
  files.savedMessageRow = video.messageRow;
  files.savedFirstWindowRow = video.firstWindowRow;
  video.messageRow = kHelpMessageRow;
  video.firstWindowRow = kHelpFirstWindowRow;
  // With the message line on row 1 before, a status line on row 2 moves to 2 + 7 - 1 = 8.
  top.topRow = static_cast<std::int16_t>(top.topRow + video.messageRow - 1);
  SetFirstTextRow(top);
  ClampCursorRow(top);
  RedrawAll(editor);
  // Written after the redraw, so that the help stands over whatever it drew on these rows.
  for (int row = 1; row <= kHelpRows; ++row) FastWrite(editor, kHelpLines[row - 1], row, 1, kHelpAttribute);
  const std::string blanks(pc::kScreenColumns, ' ');
  for (int row = kHelpRows + 1; row <= kHelpMessageRow; ++row) FastWrite(editor, blanks, row, 1, kHelpAttribute);
}

void HideHelp(Editor& editor) {
  FileState& files = editor.files;
  VideoState& video = editor.video;
  // Must be taken before messageRow is restored: 7 - 1 = 6 rows in the usual layout. A bottom row
  // that ShowHelp moved down stays where it is.
  const auto shift = static_cast<std::int16_t>(video.messageRow - files.savedMessageRow);
  video.messageRow = files.savedMessageRow;
  video.firstWindowRow = files.savedFirstWindowRow;
  files.helpShown = false;
  EditWindow& top = *editor.store.firstWindow;
  top.topRow = static_cast<std::int16_t>(top.topRow - shift);
  SetFirstTextRow(top);
  RedrawAll(editor);
}

}  // namespace

void ToggleHelp(Editor& editor) {
  if (editor.files.helpShown) {
    HideHelp(editor);
  } else {
    ShowHelp(editor);
  }
}

}  // namespace editor
