// Everything one screen kit holds between calls.
#pragma once

#include "screenkit/form.h"
#include "screenkit/screen_kit.h"
#include "screenkit/screen_slots.h"
#include "screenkit/window_stack.h"

namespace screenkit {

struct ScreenKit::State {
  // Nothing has been drawn yet: a screen saved now is the screen as found.
  bool nothingDrawn = true;
  WindowStack windows;
  ScreenSlots slots;
  Form form;
};

}  // namespace screenkit
