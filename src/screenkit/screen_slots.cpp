// Whole-screen copies: Save_Screen, Restore_Screen and Free_Screen.
#include "screenkit/kit_state.h"
#include "screenkit/screen_kit.h"

namespace screenkit {

// Saving into a slot that holds a copy replaces it; slots outside 1-3 are
// ignored.
void ScreenKit::Save_Screen(int slot) {
  std::optional<ScreenCopy>* place = state_->slots.At(slot);
  if (place == nullptr) return;
  *place = ScreenCopy{pc_.video.Cells(), TakeCursor(pc_.video), state_->nothingDrawn};
}

// An empty slot leaves the screen as it is. The screen as found is also
// handed back to the host, which then shows its own screen.
void ScreenKit::Restore_Screen(int slot) {
  std::optional<ScreenCopy>* place = state_->slots.At(slot);
  if (place == nullptr || !place->has_value()) return;
  const ScreenCopy& copy = **place;
  pc_.video.Cells() = copy.cells;
  PutCursor(pc_.video, copy.cursor);
  if (copy.asFound) pc_.video.ShowScreenAsFound();
}

void ScreenKit::Free_Screen(int slot) {
  std::optional<ScreenCopy>* place = state_->slots.At(slot);
  if (place != nullptr) place->reset();
}

}  // namespace screenkit
