// A keyboard that never has a key, for benchmarks of editor work that polls
// the keyboard as it would in use.
#pragma once

#include <cstdint>

#include "pc/keyboard.h"

namespace bench {

class NoKeys : public pc::Keyboard {
 public:
  bool KeyPressed() override { return false; }
  std::uint8_t ReadKey() override { return 0; }
  bool InsertActive() override { return true; }
  void SetInsertActive(bool) override {}
  void DisableBreakCheck() override {}
};

}  // namespace bench
