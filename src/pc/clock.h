// Time of day and waiting.
#pragma once

#include <cstdint>

namespace pc {

struct TimeOfDay {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint8_t hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() = 0;
  virtual void Delay(int milliseconds) = 0;
};

}  // namespace pc
