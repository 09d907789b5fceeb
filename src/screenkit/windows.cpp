// The window stack: Open_Window, Explode_Window and Drop_Window.
#include <algorithm>
#include <cstdlib>

#include "screenkit/kit_state.h"
#include "screenkit/screen_kit.h"

namespace screenkit {

bool ScreenKit::Open_Window(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
  if (state_->windows.Full()) {
    ++state_->windows.refusedOpens;
    return false;
  }
  state_->windows.windows.push_back(
      OpenWindowRecord{SaveArea(pc_.video, ClipRect(x1, y1, x2, y2)), TakeCursor(pc_.video)});
  Frame_Area(x1, y1, x2, y2, fg, bg, style);
  return true;
}

// The window grows from its centre: each step draws a larger frame, the last
// one the window itself, so the result is that of Open_Window. explodeDelay
// is the pause after each step in microseconds; pauses are gathered into
// whole milliseconds for the clock.
bool ScreenKit::Explode_Window(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
  if (state_->windows.Full()) {
    ++state_->windows.refusedOpens;
    return false;
  }
  ScreenRect full = ClipRect(x1, y1, x2, y2);
  state_->windows.windows.push_back(OpenWindowRecord{SaveArea(pc_.video, full), TakeCursor(pc_.video)});
  if (full.Empty()) {
    state_->nothingDrawn = false;
    return true;
  }
  int cx = (full.x1 + full.x2) / 2;
  int cy = (full.y1 + full.y2) / 2;
  int steps = std::max({cx - full.x1, full.x2 - cx, cy - full.y1, full.y2 - cy, 1});
  long pendingMicroseconds = 0;
  for (int step = 1; step <= steps; ++step) {
    Frame_Area(cx - (cx - full.x1) * step / steps, cy - (cy - full.y1) * step / steps,
               cx + (full.x2 - cx) * step / steps, cy + (full.y2 - cy) * step / steps, fg, bg, style);
    if (step == steps || explodeDelay <= 0) continue;
    pendingMicroseconds += explodeDelay;
    if (pendingMicroseconds >= 1000) {
      pc_.clock.Delay(static_cast<int>(pendingMicroseconds / 1000));
      pendingMicroseconds %= 1000;
    }
  }
  return true;
}

void ScreenKit::Drop_Window() {
  if (state_->windows.refusedOpens > 0) {
    --state_->windows.refusedOpens;
    return;
  }
  auto& windows = state_->windows.windows;
  if (windows.empty()) return;
  RestoreArea(pc_.video, windows.back().covered);
  PutCursor(pc_.video, windows.back().cursor);
  windows.pop_back();
}

int ScreenKit::OpenWindowCount() const { return static_cast<int>(state_->windows.windows.size()); }

}  // namespace screenkit
