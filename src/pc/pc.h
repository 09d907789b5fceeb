// The PC that everything above the platform layer talks to.
#pragma once

#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

struct Pc {
  Dos& dos;
  Clock& clock;
  Keyboard& keyboard;
  Video& video;
  Speaker& speaker;
  Machine& machine;
};

}  // namespace pc
