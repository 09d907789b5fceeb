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

// The PC of a run without a screen (the commands for scripts): drive C:
// and the machine only; no terminal is needed or taken, console text goes
// to standard output at once.
class HostConsolePc {
 public:
  // Reads the environment settings; throws std::runtime_error for a drive
  // folder that is not there, as HostPc does.
  HostConsolePc();
  ~HostConsolePc();
  HostConsolePc(const HostConsolePc&) = delete;
  HostConsolePc& operator=(const HostConsolePc&) = delete;

  Dos& dos();
  Machine& machine();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace pc
