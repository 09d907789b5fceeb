/*
 * Builds a PC as the members of one struct, in declaration order, with later parts given
 * references to earlier ones. HostPc wires the full set around a terminal, while HostConsolePc has
 * only the drive and the machine. A bad drive folder leaves either constructor as an exception.
 */
#include "pc/host/host_pc.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "pc/host/host_clock.h"
#include "pc/host/host_dos.h"
#include "pc/host/host_drive.h"
#include "pc/host/host_keyboard.h"
#include "pc/host/host_machine.h"
#include "pc/host/host_speaker.h"
#include "pc/host/host_terminal.h"
#include "pc/host/host_video.h"

namespace pc {

namespace {

// Drive C:: BOOTFLIP_ROOT, else the current directory; it must exist.
HostDosOptions DriveOptions() {
  HostDosOptions options;
  options.root = DriveCFolder();
  std::error_code error;
  // With an error code these checks return false instead of throwing, so a path that cannot be
  // examined is reported as missing.
  if (!std::filesystem::exists(options.root, error))
    throw std::runtime_error("drive C: folder " + options.root.string() + " does not exist");
  if (!std::filesystem::is_directory(options.root, error))
    throw std::runtime_error("drive C: folder " + options.root.string() + " is not a directory");
  if (const char* printer = std::getenv("BOOTFLIP_PRINTER"); printer != nullptr && *printer != '\0')
    options.printer = printer;
  return options;
}

}  // namespace

struct HostPc::Parts {
  // Declared first, so that a bad folder throws before the terminal is taken.
  HostDos dos{DriveOptions()};
  HostTerminal terminal;
  HostVideo video{terminal};
  HostMachine machine{terminal, video, dos};
  HostKeyboard keyboard{terminal, video, [this] { machine.Exit(1); }};
  HostClock clock{video};
  // Being set is enough for quiet, even to an empty value.
  HostSpeaker speaker{terminal, std::getenv("BOOTFLIP_QUIET") != nullptr};
  Pc pc{dos, clock, keyboard, video, speaker, machine};
};

HostPc::HostPc() : parts_(std::make_unique<Parts>()) {}

HostPc::~HostPc() = default;

Pc& HostPc::pc() { return parts_->pc; }

struct HostConsolePc::Parts {
  HostDos dos{DriveOptions()};
  HostMachine machine{dos};
};

HostConsolePc::HostConsolePc() : parts_(std::make_unique<Parts>()) {}

HostConsolePc::~HostConsolePc() = default;

Dos& HostConsolePc::dos() { return parts_->dos; }

Machine& HostConsolePc::machine() { return parts_->machine; }

}  // namespace pc
