// The stack of open windows: each remembers what it covers and the cursor.
#pragma once

#include <vector>

#include "screenkit/saved_area.h"

namespace screenkit {

inline constexpr int kMaxOpenWindows = 4;

struct OpenWindowRecord {
  SavedArea covered;
  SavedCursor cursor;
};

struct WindowStack {
  std::vector<OpenWindowRecord> windows;  // newest last
  // Opens refused because the stack was full. Each one takes the place of
  // the newest window for the Drop_Window that pairs with it, so a caller
  // that always drops what it opened never closes an older window by mistake.
  int refusedOpens = 0;
  bool Full() const { return static_cast<int>(windows.size()) >= kMaxOpenWindows; }
};

}  // namespace screenkit
