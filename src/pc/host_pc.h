// The PC of a real run: drive C: is a host folder, the terminal is the
// screen and the keyboard (ncursesw), and a restart ends the program.
#pragma once

#include <memory>

#include "pc/pc.h"

namespace pc {

class HostPc {
 public:
  // Reads the environment settings and takes the terminal.
  HostPc();
  ~HostPc();
  HostPc(const HostPc&) = delete;
  HostPc& operator=(const HostPc&) = delete;

  Pc& pc();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace pc
