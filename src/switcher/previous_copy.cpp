/*
 * Names the kept copy of a stored file and compares two files block by block, so neither has to
 * fit in memory whole.
 */
#include "switcher/previous_copy.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace switcher {

std::string PreviousName(std::string_view storedStem, std::string_view extension) {
  std::string base(storedStem.substr(0, storedStem.find('.')));
  if (base.size() > 7) base.resize(7);
  return base + "~." + std::string(extension);
}

bool SameContent(pc::Dos& dos, const std::string& first, const std::string& second) {
  pc::DosHandle a = -1;
  pc::DosHandle b = -1;
  bool same = dos.OpenRead(first, a) == pc::kDosOk;
  if (same) same = dos.OpenRead(second, b) == pc::kDosOk;
  std::array<std::uint8_t, 3200> left{};
  std::array<std::uint8_t, 3200> right{};
  while (same) {
    std::uint16_t gotLeft = 0;
    std::uint16_t gotRight = 0;
    same = dos.Read(a, left.data(), left.size(), gotLeft) == pc::kDosOk &&
           dos.Read(b, right.data(), right.size(), gotRight) == pc::kDosOk && gotLeft == gotRight &&
           std::memcmp(left.data(), right.data(), gotLeft) == 0;
    // Nothing read from either file means both ended together, with same still true. A file that
    // ends first gives unequal counts, which clear same.
    if (gotLeft == 0) break;
  }
  // A handle still at -1 was never opened, so a failed second open closes just the first.
  if (a >= 0) dos.Close(a);
  if (b >= 0) dos.Close(b);
  return same;
}

}  // namespace switcher
