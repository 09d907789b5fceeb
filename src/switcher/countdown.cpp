// The auto-start countdown of the selection menu: its moment within the
// hour, set from the delay and the clock, and the line that shows the time
// left.
#include "switcher/countdown.h"

#include <algorithm>
#include <cstdio>

namespace switcher {

namespace {

constexpr int kCountdownRow = 20;

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Minute and second of the system clock.
void ReadMinuteSecond(pc::Clock& clock, int& minute, int& second) {
  pc::TimeOfDay now = clock.Now();
  minute = now.minute;
  second = now.second;
}

}  // namespace

void StartCountdown(Switcher& sw) {
  const double delay = sw.state.autoStartDelay;
  const int whole = static_cast<int>(delay);
  // Only a first decimal of 5 counts, as half a minute: 2.5 gives 25, whose last digit is 5, so
  // 150 seconds. Other fractions are dropped, and 2.3 gives 120.
  const bool half = static_cast<long>(delay * 10) % 10 == 5;
  ContinueCountdown(sw.countdown, sw.pc.clock, whole * 60 + (half ? 30 : 0));
}

void ContinueCountdown(Countdown& countdown, pc::Clock& clock, int seconds) {
  int minute = 0;
  int second = 0;
  ReadMinuteSecond(clock, minute, second);
  // From 58:50 with 150 seconds to go, the sums are second 80 and minute 60; the carry makes them
  // 20 and 61, and the wrap at the hour leaves 01:20.
  countdown.targetSecond = second + seconds % 60;
  countdown.targetMinute = minute + seconds / 60;
  if (countdown.targetSecond > 59) {
    countdown.targetSecond -= 60;
    countdown.targetMinute += 1;
  }
  countdown.targetMinute %= 60;
}

int CountdownSecondsLeft(const Countdown& countdown, pc::Clock& clock) {
  int minute = 0;
  int second = 0;
  ReadMinuteSecond(clock, minute, second);
  int minutes = countdown.targetMinute - minute;
  // A negative difference means the target lies past the full hour: 1 - 58 + 60 is 3 minutes.
  if (minutes < 0) minutes += 60;
  return std::max(minutes * 60 + countdown.targetSecond - second, 0);
}

void RestartCountdown(Switcher& sw) {
  if (sw.state.autoStartDelay > 0) StartCountdown(sw);
}

bool CountdownTick(Switcher& sw) {
  int minute = 0;
  int second = 0;
  ReadMinuteSecond(sw.pc.clock, minute, second);
  const int fg = sw.state.colours[kMainText];
  const int bg = sw.state.colours[kMainBackground];
  if (minute == sw.countdown.targetMinute && second >= sw.countdown.targetSecond) {
    // The start message is shorter than the countdown line, so the row is cleared first or the
    // ends of the old text would remain.
    sw.kit.Fill_Area(3, kCountdownRow, 78, kCountdownRow, fg, bg);
    sw.kit.Put_Centred(kCountdownRow, fg, bg, "Auto-Starting Current Configuration");
    sw.pc.clock.Delay(1000);
    return true;
  }
  int minutes = sw.countdown.targetMinute - minute;
  if (minutes < 0) minutes += 60;
  int seconds = sw.countdown.targetSecond - second;
  // Borrows a minute: 3 minutes and -30 seconds show as 02:30. With 0 minutes left the seconds
  // cannot be negative, since the test above has then returned.
  if (minutes > 0 && seconds < 0) {
    minutes -= 1;
    seconds += 60;
  }
  sw.kit.Put_Centred(kCountdownRow, fg, bg,
                     "Auto-Starting Current Configuration In " + TwoDigits(minutes) + ":" + TwoDigits(seconds));
  return false;
}

}  // namespace switcher
