// The machine: ending the program, the warm reboot, console output that
// appears after the program's screen is gone, the host's settings, and
// holding off the signals that would end the program in the middle of work
// that must not be cut.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

// Exit status of a run that asked for a restart (no reboot command set).
inline constexpr int kRestartExitStatus = 99;

class Machine {
 public:
  virtual ~Machine() = default;
  // Text written through ordinary console output (shown after the program's
  // own screen is given back).
  virtual void ConsoleWrite(std::string_view text) = 0;
  [[noreturn]] virtual void Exit(int code) = 0;
  // Restarts the machine. restartNotice is the line that tells the user to
  // restart it where the host cannot (it ends the program with the restart
  // status); where something takes the program's place to restart, it is
  // not shown.
  [[noreturn]] virtual void WarmReboot(std::string_view restartNotice) = 0;
  // A setting of the host environment (BOOTFLIP_EDITOR_MEMORY, NO_COLOR...).
  virtual std::optional<std::string> Setting(std::string_view name) = 0;
  // Signals that end the program (on the host SIGTERM, SIGHUP, SIGINT) that
  // arrive between HoldSignals and the matching ReleaseSignals wait, and are
  // handled as usual at the release. Holds nest; the outermost release counts.
  virtual void HoldSignals() = 0;
  virtual void ReleaseSignals() = 0;
};

// Holds the signals for a scope.
class SignalHold {
 public:
  explicit SignalHold(Machine& machine) : machine_(machine) { machine_.HoldSignals(); }
  ~SignalHold() { machine_.ReleaseSignals(); }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  Machine& machine_;
};

}  // namespace pc
