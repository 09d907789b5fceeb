#include "pc/host_clock.h"

#include <curses.h>

#include <ctime>

namespace pc {

TimeOfDay HostClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  TimeOfDay t;
  t.hour = static_cast<std::uint8_t>(local.tm_hour);
  t.minute = static_cast<std::uint8_t>(local.tm_min);
  // A leap second reads as the last second of its minute.
  t.second = static_cast<std::uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  t.hundredths = static_cast<std::uint8_t>(now.tv_nsec / 10'000'000);
  return t;
}

void HostClock::Delay(int milliseconds) {
  video_.Present();
  if (milliseconds > 0) napms(milliseconds);
  video_.NoteWake();
}

}  // namespace pc
