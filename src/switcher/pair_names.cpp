/*
 * Joins names by plain concatenation, so a directory must bring its own trailing backslash: "\"
 * gives "\CONFIG.SYS".
 */
#include "switcher/pair_names.h"

namespace switcher {

PairNames LivePair(std::string_view rootDir) {
  return {std::string(rootDir) + "CONFIG.SYS", std::string(rootDir) + "AUTOEXEC.BAT"};
}

PairNames StoredPair(std::string_view programDir, std::string_view extension) {
  return {std::string(programDir) + "CONFIG." + std::string(extension),
          std::string(programDir) + "AUTOEXEC." + std::string(extension)};
}

}  // namespace switcher
