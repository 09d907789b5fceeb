#include "pc/host/host_clock.h"

#include <curses.h>

#include <chrono>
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
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
  while (true) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    // Status rows held back are sent when they are due, in the middle of the delay.
    const int due = video_.MsUntilHeldRowsDue();
    if (due == 0) {
      video_.Present();
      continue;
    }
    napms(static_cast<int>(due > 0 && due < left ? due : left));
  }
  video_.NoteWake();
}

}  // namespace pc
