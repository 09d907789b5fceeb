// The DOS names of a pair of start-up files: the live CONFIG.SYS and
// AUTOEXEC.BAT, or a configuration's stored CONFIG.ext and AUTOEXEC.ext.
#pragma once

#include <string>
#include <string_view>

namespace switcher {

struct PairNames {
  std::string config;
  std::string autoexec;
};

PairNames LivePair(std::string_view rootDir);
PairNames StoredPair(std::string_view programDir, std::string_view extension);

}  // namespace switcher
