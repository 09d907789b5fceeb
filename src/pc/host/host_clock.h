// The host's clock: local time of day, and waiting with the screen shown.
#pragma once

#include "pc/clock.h"
#include "pc/host/host_video.h"

namespace pc {

class HostClock : public Clock {
 public:
  explicit HostClock(HostVideo& video) : video_(video) {}
  TimeOfDay Now() override;
  void Delay(int milliseconds) override;

 private:
  HostVideo& video_;
};

}  // namespace pc
