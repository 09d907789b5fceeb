/*
 * Rings once per tone; NoSound must precede the next ring.
 */
#include "pc/host/host_speaker.h"

#include <curses.h>

namespace pc {

void HostSpeaker::Sound(int /*frequency*/) {
  if (sounding_) return;
  sounding_ = true;
  if (!quiet_ && terminal_.Active()) beep();
}

}  // namespace pc
