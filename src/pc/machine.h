// The machine: ending the program, the warm reboot, console output that
// appears after the program's screen is gone, and the host's settings.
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
};

}  // namespace pc
