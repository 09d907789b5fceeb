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

  // Text for standard error, shown after the program's screen is given
  // back (the console text for a machine that has no standard error).
  virtual void ErrorWrite(std::string_view text) { ConsoleWrite(text); }

  // Requests to end the program from outside (on the host SIGTERM, SIGHUP,
  // SIGINT and SIGQUIT, or the terminal gone). While they are taken
  // (TakeEndRequests), such a request no longer ends the program at once: it
  // is kept, EndRequest answers its signal number (0: none), and the program
  // ends itself with EndAsRequested once its work is safe. A second request
  // before that ends it at once (a repeated hangup excepted: a closed
  // terminal sends more than one). Signals held by HoldSignals stay held.
  virtual void TakeEndRequests(bool take) = 0;
  virtual int EndRequest() = 0;
  // Ends as the request would have: the screen given back, the report on
  // standard error, then the signal's own end (its exit status).
  [[noreturn]] virtual void EndAsRequested(std::string_view report) = 0;
};

// Takes end requests for a scope.
class EndRequestsTaken {
 public:
  explicit EndRequestsTaken(Machine& machine) : machine_(machine) { machine_.TakeEndRequests(true); }
  ~EndRequestsTaken() { machine_.TakeEndRequests(false); }
  EndRequestsTaken(const EndRequestsTaken&) = delete;
  EndRequestsTaken& operator=(const EndRequestsTaken&) = delete;

 private:
  Machine& machine_;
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
