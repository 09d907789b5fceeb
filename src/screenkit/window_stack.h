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
  bool Full() const { return static_cast<int>(windows.size()) >= kMaxOpenWindows; }
};

}  // namespace screenkit
