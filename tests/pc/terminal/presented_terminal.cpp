/*
 * Builds each frame's bytes with the presenter and runs them at once on the modelled screen, so
 * that Mismatch judges what all the frames so far add up to, while its message quotes only the
 * bytes of the last one.
 */
#include "presented_terminal.h"

#include <gtest/gtest.h>

namespace pc {

PresentedTerminal::PresentedTerminal(TerminalTraits traits, int columns, int rows)
    : traits_(std::move(traits)), screen_(columns, rows, traits_.backgroundErase, traits_.newlineAddsReturn, traits_.repeatsCharacter) {
  // The presenter starts from a cursor at 1,1 and a scroll region of all the rows, where its first
  // frame's moves begin.
  TerminalState cleared;
  cleared.cursorKnown = true;
  cleared.column = cleared.row = 1;
  cleared.regionTop = 1;
  cleared.regionBottom = rows;
  presenter_.Forget(cleared);
}

std::string PresentedTerminal::Show(Video& video, std::int64_t nowMs, bool holdStatus) {
  std::string bytes = presenter_.Frame(video, traits_, nowMs, holdStatus);
  // This frame has dealt with the logged scrolls; left in the log, they would count again in the
  // next one.
  video.ClearScrolls();
  last_ = bytes;
  EXPECT_TRUE(screen_.Run(bytes)) << screen_.Error();
  return bytes;
}

std::string PresentedTerminal::Mismatch(const Video& video) const {
  std::string cells = screen_.Differences(video.Cells(), traits_.depth);
  if (cells.empty()) cells = screen_.Outside();
  if (!cells.empty()) return cells + " after " + testing::PrintToString(last_);
  if (!video.CursorHidden() &&
      (screen_.CursorColumn() != video.CursorColumn() || screen_.CursorRow() != video.CursorRow()))
    return "cursor at " + std::to_string(screen_.CursorColumn()) + "," + std::to_string(screen_.CursorRow()) +
           " after " + testing::PrintToString(last_);
  return {};
}

}  // namespace pc
