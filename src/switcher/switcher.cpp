/*
 * Binds a switcher and its screen kit to the same machine.
 */
#include "switcher/switcher.h"

namespace switcher {

Switcher::Switcher(pc::Pc& pc) : pc(pc), kit(pc) {}

}  // namespace switcher
