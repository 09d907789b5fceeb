/*
 * While a terminal is in use, text is collected in console_ and errors_, and the three endings
 * print it through GiveBackTerminal. Without a terminal each write is printed at once. The endings
 * differ in what follows: a signal, an exit status, or a shell command run in place of the
 * process.
 */
#include "pc/host/host_machine.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

void HostMachine::ConsoleWrite(std::string_view text) {
  console_ += text;
  if (terminal_ == nullptr) ShowConsoleText();
}

void HostMachine::GiveBackTerminal() {
  dos_.CloseAll();
  if (terminal_ != nullptr) {
    // Restore makes the terminal inactive and later frame writes are dropped, so the last frame
    // goes out first.
    video_->PresentAll();
    terminal_->Restore();
  }
  ShowConsoleText();
}

void HostMachine::ErrorWrite(std::string_view text) {
  errors_ += text;
  if (terminal_ == nullptr) ShowConsoleText();
}

void HostMachine::ShowConsoleText() {
  if (!console_.empty()) std::fwrite(console_.data(), 1, console_.size(), stdout);
  console_.clear();
  std::fflush(stdout);
  if (!errors_.empty()) std::fwrite(errors_.data(), 1, errors_.size(), stderr);
  errors_.clear();
  std::fflush(stderr);
}

void HostMachine::EndAsRequested(std::string_view report) {
  const int signal = HostEndRequests::Pending();
  errors_ += report;
  GiveBackTerminal();
  // With no request pending the value is 0, and SIGTERM is used.
  HostEndRequests::EndBySignal(signal != 0 ? signal : SIGTERM);
}

void HostMachine::Exit(int code) {
  GiveBackTerminal();
  std::exit(code);
}

void HostMachine::WarmReboot(std::string_view restartNotice) {
  dos_.DiskReset();
  GiveBackTerminal();
  if (std::optional<std::string> command = Setting("BOOTFLIP_REBOOT_COMMAND")) {
    // On success execl does not return and unflushed stdio buffers are lost; ShowConsoleText has
    // already flushed them.
    execl("/bin/sh", "sh", "-c", command->c_str(), static_cast<char*>(nullptr));
    // Still here: the restart is reported the ordinary way.
    std::fprintf(stderr, "bootflip: cannot run BOOTFLIP_REBOOT_COMMAND: %s\n", std::strerror(errno));
  }
  if (!restartNotice.empty()) {
    std::fwrite(restartNotice.data(), 1, restartNotice.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  std::exit(kRestartExitStatus);
}

std::optional<std::string> HostMachine::Setting(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace pc
