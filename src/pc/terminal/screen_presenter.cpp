/*
 * Compares video memory with the remembered terminal contents, decides which status rows may lag,
 * and has the remaining differences encoded as bytes. Frame leaves shown_ and state_ describing
 * the terminal as it is after those bytes, so they must be sent whole and in order, or Forget
 * called before the next frame.
 */
#include "pc/terminal/screen_presenter.h"

#include <algorithm>

#include "pc/terminal/status_row_hold.h"

namespace pc {

void ScreenPresenter::Forget(const TerminalState& state) {
  shown_.Forget();
  state_ = state;
  holding_ = false;
}

std::optional<std::int64_t> ScreenPresenter::HeldRowsDueMs() const {
  if (!holding_) return std::nullopt;
  return statusSentMs_ + kStatusIntervalMs;
}

std::string ScreenPresenter::Frame(const Video& video, const TerminalTraits& traits, std::int64_t nowMs,
                                   bool holdStatus) {
  const CursorLook look = CursorLookOf(video.CursorShape(), video.VideoMode() == 7 ? 14 : 8);
  const int column = std::clamp(video.CursorColumn(), 1, kScreenColumns);
  const int row = std::clamp(video.CursorRow(), 1, kScreenRows);
  // The position of a hidden cursor is not compared, so moving it alone sends nothing.
  const bool cursorShown =
      state_.lookKnown && state_.look == look &&
      (look == CursorLook::kHidden || (state_.cursorKnown && state_.column == column && state_.row == row));
  // Nothing new (a program polling the keyboard in a loop): no output.
  if (cursorShown && shown_.Matches(video.Cells())) {
    // Every cell matches, so a row held earlier has changed back and is no longer due.
    holding_ = false;
    return {};
  }
  RowSet held;
  // After status rows sent at 1000, a frame at 1099 may hold them; one at 1100 may not.
  if (holdStatus && nowMs - statusSentMs_ < kStatusIntervalMs)
    held = HoldableStatusRows(shown_, video.Cells(), video.Scrolls(), video.StatusRows(), row);
  RowSet statusSent;
  for (int r = 1; r <= kScreenRows; ++r)
    if (video.StatusRows()[r - 1] && !held[r - 1] && !shown_.RowMatches(video.Cells(), r)) statusSent.set(r - 1);

  ScreenCells partial;
  const ScreenCells* next = &video.Cells();
  if (held.any()) {
    partial = WithRowsAsShown(video.Cells(), shown_, held);
    next = &partial;
  }
  DiffOptions options;
  options.scrollFillsBlanks = traits.exactWidth && traits.backgroundErase;
  options.shiftCells = traits.exactWidth;
  options.repeatsCells = traits.repeatsCharacter;
  options.depth = traits.depth;
  FrameEncoder encoder(traits, *next);
  DiffFrames(shown_, *next, video.Scrolls().Records(), options, column, row, look, encoder);
  std::string bytes = encoder.Finish(state_);
  // Taken from next, not from video: a held row keeps its old cells here, so a later frame still
  // sees it as changed.
  shown_.cells = *next;
  shown_.unknown.reset();
  if (statusSent.any()) statusSentMs_ = nowMs;
  holding_ = held.any();
  return bytes;
}

}  // namespace pc
