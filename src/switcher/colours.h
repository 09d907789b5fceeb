// The switcher's 20 colours: four groups of five (selection screen, error
// box, status and prompt boxes, edit form), in a colour and a monochrome set.
#pragma once

#include <array>
#include <cstdint>

namespace switcher {

// Entries of the ColourSet that have a role (1-based, as the set is numbered).
enum ColourRole : int {
  kMainBackground = 1,
  kMainText = 2,
  kSecondaryText = 3,
  kErrorBackground = 6,
  kErrorText = 7,
  kBoxBackground = 11,
  kBoxText = 12,
  kFormBackground = 16,
  kActiveFieldBackground = 17,
  kFormFooter = 18,
  kFormMessage = 19,
  kFormText = 20,
};

inline constexpr int kWhite = 15;
inline constexpr int kBlack = 0;

struct ColourSet {
  std::array<std::uint8_t, 20> entries{};
  int operator[](ColourRole role) const { return entries[static_cast<std::size_t>(role) - 1]; }
};

// The colour (true) or the monochrome (false) set.
ColourSet SetColours(bool colour);

}  // namespace switcher
