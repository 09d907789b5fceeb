// The speaker of a terminal: a tone rings the bell once, unless the host
// asks for quiet (BOOTFLIP_QUIET).
#pragma once

#include "pc/host/host_terminal.h"
#include "pc/speaker.h"

namespace pc {

class HostSpeaker : public Speaker {
 public:
  HostSpeaker(HostTerminal& terminal, bool quiet) : terminal_(terminal), quiet_(quiet) {}
  void Sound(int frequency) override;
  void NoSound() override { sounding_ = false; }

 private:
  HostTerminal& terminal_;
  bool quiet_;
  bool sounding_ = false;  // a tone is on: the bell has rung for it
};

}  // namespace pc
