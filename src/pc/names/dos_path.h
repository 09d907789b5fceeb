// DOS names taken apart: drive letter, separators, "." and "..", device
// names. Pure string work; mapping onto host folders is in host_dos.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// The character devices DOS knows by name in every directory.
enum class DosDevice {
  kNone,
  kNul,      // discards writes, reads end of file
  kPrinter,  // PRN, LPT1-LPT3
  kSerial,   // CON, AUX, COM1-COM4: no data to read here, writes discarded
};

struct DosPath {
  enum class Status {
    kOk,
    kOtherDrive,    // a drive letter other than C:
    kInvalid,       // empty, trailing separator, wildcard or control character
  } status = Status::kOk;
  // Components below the root after "." and ".." are resolved lexically
  // (".." at the root stays at the root, as DOS does); spelled as given.
  std::vector<std::string> components;
  DosDevice device = DosDevice::kNone;  // what the last component names
};

// Splits a DOS name. Both "\" and "/" separate; every name is taken from
// the root, which is the current directory of drive C:.
DosPath ParseDosPath(std::string_view name);

// The device a single name component stands for: its base name before the
// first dot, in any case, with an optional trailing colon ("PRN:").
DosDevice DeviceOf(std::string_view component);

// A DOS name in one spelling for comparisons: upper case, "\" separated,
// from the root, any drive letter dropped ("c:bootflip\..\config.sys" is
// "\CONFIG.SYS"). Nothing for names that cannot be parsed.
std::optional<std::string> CanonicalDosName(std::string_view name);

// The name with every "/" turned into "\": DOS takes both as the separator,
// and a "/" is never part of a name.
std::string WithBackslashes(std::string_view name);

// ASCII upper case, the case DOS folds names to.
std::string UpperDos(std::string_view text);

}  // namespace pc
