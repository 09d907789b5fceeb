// DOS packed date and time <-> host time, in local time with the two-second
// resolution of DOS, for the stamps of files.
#pragma once

#include <ctime>

#include "pc/dos.h"

namespace pc {

// The stamp of a host time: seconds rounded down to even, dates before
// 1980 given as 1 January 1980 00:00:00 and after 2107 as its last moment.
DosStamp StampOfTime(std::time_t time);

// The host time of a stamp, read as local time. Out-of-range fields are
// carried over as mktime does (month 13 is January of the next year).
std::time_t TimeOfStamp(DosStamp stamp);

}  // namespace pc
