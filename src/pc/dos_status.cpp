/*
 * Prints a status as its code, followed by any critical error as two hex digits (5 with critical 2
 * gives "5, critical 02h"), then restores the stream's formatting.
 */
#include <iomanip>
#include <ostream>

#include "pc/dos.h"

namespace pc {

std::ostream& operator<<(std::ostream& out, const DosStatus& status) {
  out << status.code;
  if (status.critical) {
    const std::ios_base::fmtflags flags = out.flags();
    const char fill = out.fill();
    out << ", critical " << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
        << static_cast<int>(status.critical.code) << "h";
    out.flags(flags);
    out.fill(fill);
  }
  return out;
}

}  // namespace pc
