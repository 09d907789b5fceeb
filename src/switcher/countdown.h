// The auto-start countdown of the selection menu (only when autoStartDelay
// is above 0): a moment within the hour, read from the clock as minute and
// second; hours and dates take no part.
#pragma once

#include "pc/pc.h"
#include "switcher/switcher.h"

namespace switcher {

// Sets the countdown's moment from autoStartDelay and the clock.
void StartCountdown(Switcher& sw);
// Starts the countdown again from the full delay when there is one.
void RestartCountdown(Switcher& sw);
// The countdown set to end that many seconds from now.
void ContinueCountdown(Countdown& countdown, pc::Clock& clock, int seconds);
// The whole seconds the countdown has left.
int CountdownSecondsLeft(const Countdown& countdown, pc::Clock& clock);
// Shows the time left; or shows the start message and returns true when
// the time has run out.
bool CountdownTick(Switcher& sw);

}  // namespace switcher
