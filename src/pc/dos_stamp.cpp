/*
 * Packs host times into the 16-bit DOS date and time words and unpacks them again, both by way of
 * a local-time std::tm.
 */
#include "pc/dos_stamp.h"

namespace pc {

namespace {

constexpr int kFirstYear = 1980;
// The year has the seven bits above month and day, so offsets 0 to 127 fit.
constexpr int kLastYear = kFirstYear + 127;

DosStamp Pack(int year, int month, int day, int hour, int minute, int second) {
  DosStamp stamp;
  stamp.date = static_cast<std::uint16_t>(((year - kFirstYear) << 9) | (month << 5) | day);
  stamp.time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
  return stamp;
}

}  // namespace

DosStamp StampOfTime(std::time_t time) {
  std::tm local{};
  // This fails when the year overflows an int, so even a far-future time then becomes 1980.
  if (localtime_r(&time, &local) == nullptr) return Pack(kFirstYear, 1, 1, 0, 0, 0);
  int year = local.tm_year + 1900;
  if (year < kFirstYear) return Pack(kFirstYear, 1, 1, 0, 0, 0);
  if (year > kLastYear) return Pack(kLastYear, 12, 31, 23, 59, 58);
  // A leap second (tm_sec 60) is stored as 58, the last even second.
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return Pack(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second);
}

std::time_t TimeOfStamp(DosStamp stamp) {
  std::tm local{};
  local.tm_year = kFirstYear + (stamp.date >> 9) - 1900;
  // A zero date gives month -1 and day 0, which mktime turns into 30 November 1979.
  local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
  local.tm_mday = stamp.date & 0x1F;
  local.tm_hour = stamp.time >> 11;
  local.tm_min = (stamp.time >> 5) & 0x3F;
  local.tm_sec = (stamp.time & 0x1F) * 2;
  local.tm_isdst = -1;  // let the zone rules say whether summer time applies
  return std::mktime(&local);
}

}  // namespace pc
