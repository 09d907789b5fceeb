#include "switcher/colours.h"

namespace switcher {

namespace {

// Entries without a role repeat their group's background or text colour.
constexpr std::array<std::uint8_t, 20> kColour = {
    1, 14, 10, 14, 10,  // selection screen
    7, 4, 4, 4, 7,      // error box
    4, 14, 14, 14, 4,   // status and prompt boxes
    0, 3, 10, 3, 7,     // edit form
};

constexpr std::array<std::uint8_t, 20> kMonochrome = {
    0, 15, 7, 15, 7,    // selection screen
    0, 15, 15, 15, 0,   // error box
    0, 15, 15, 15, 0,   // status and prompt boxes
    0, 7, 15, 15, 7,    // edit form
};

}  // namespace

ColourSet SetColours(bool colour) { return ColourSet{colour ? kColour : kMonochrome}; }

}  // namespace switcher
