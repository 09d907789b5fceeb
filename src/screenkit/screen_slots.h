// Whole-screen copies in the numbered slots 1-3.
#pragma once

#include <array>
#include <optional>

#include "pc/video.h"
#include "screenkit/saved_area.h"

namespace screenkit {

inline constexpr int kScreenSlots = 3;

struct ScreenCopy {
  pc::ScreenCells cells;
  SavedCursor cursor;
  // Taken before the kit drew anything: the screen as the program found it.
  bool asFound = false;
};

struct ScreenSlots {
  std::array<std::optional<ScreenCopy>, kScreenSlots> slots;
  // Slot 1-3 or nothing for any other number.
  std::optional<ScreenCopy>* At(int slot) {
    if (slot < 1 || slot > kScreenSlots) return nullptr;
    return &slots[static_cast<std::size_t>(slot - 1)];
  }
};

}  // namespace screenkit
