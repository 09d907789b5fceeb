// The host machine: ending the program gives the terminal back, shows the
// console text and exits; a warm reboot flushes the disk and runs the reboot
// command in place of the program, or exits with the restart status. A run
// without a screen (commands for scripts) has no terminal to give back: its
// console text goes to standard output at once.
#pragma once

#include <string>

#include "pc/host/host_dos.h"
#include "pc/host/host_end_requests.h"
#include "pc/host/host_signal_hold.h"
#include "pc/host/host_terminal.h"
#include "pc/host/host_video.h"
#include "pc/machine.h"

namespace pc {

class HostMachine : public Machine {
 public:
  HostMachine(HostTerminal& terminal, HostVideo& video, HostDos& dos)
      : terminal_(&terminal), video_(&video), dos_(dos) {}
  explicit HostMachine(HostDos& dos) : dos_(dos) {}

  void ConsoleWrite(std::string_view text) override;
  [[noreturn]] void Exit(int code) override;
  [[noreturn]] void WarmReboot(std::string_view restartNotice) override;
  std::optional<std::string> Setting(std::string_view name) override;
  void HoldSignals() override { signals_.Hold(); }
  void ReleaseSignals() override { signals_.Release(); }
  void ErrorWrite(std::string_view text) override;
  void TakeEndRequests(bool take) override { endRequests_.Take(take); }
  int EndRequest() override { return endRequests_.Taking() ? HostEndRequests::Pending() : 0; }
  [[noreturn]] void EndAsRequested(std::string_view report) override;

 private:
  // Every handle closed (what they hold written out), the terminal back as
  // found, then the console text after the shell's screen.
  void GiveBackTerminal();
  // The console text written so far, on standard output, and the error
  // text on standard error.
  void ShowConsoleText();

  HostTerminal* terminal_ = nullptr;  // nothing in a run without a screen
  HostVideo* video_ = nullptr;
  HostDos& dos_;
  std::string console_;
  std::string errors_;
  HostSignalHold signals_;
  HostEndRequests endRequests_;
};

}  // namespace pc
