/*
 * Points the program at a scratch drive through environment variables and shell-quotes both paths
 * of its edit command.
 */
#include "edit_session.h"

namespace e2e {

TmuxSession::Options QuietOn(const ScratchFolder& drive) {
  TmuxSession::Options options;
  options.environment["BOOTFLIP_ROOT"] = drive.Path();
  options.environment["BOOTFLIP_QUIET"] = "1";
  return options;
}

std::string EditCommand(const std::string& file) {
  return ShellQuote(BOOTFLIP_BINARY) + " --edit " + ShellQuote(file);
}

}  // namespace e2e
