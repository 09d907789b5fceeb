// Where drive C: lies on the host, and how a host path inside it is named
// on the PC: for the program's --edit mode, which is given a host path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// One to eight characters, then optionally a dot and up to three, of the
// characters a DOS file name may hold.
bool IsDosComponent(std::string_view name);

// BOOTFLIP_ROOT when set and not empty, otherwise the current directory.
std::filesystem::path DriveCFolder();

struct DosNameOfPath {
  // "C:\Dir\File.txt": the host's spelling kept, so that saving (through a
  // temporary file and a rename) leaves the file under the name it had.
  std::optional<std::string> dosName;
  std::string problem;                 // why there is none, one line
};

// The one confinement rule of drive C:: true when the host path, with every
// symbolic link on the way followed (a dangling last one too, which a
// create would follow), names the drive's folder or a place inside it.
bool LeadsInsideDrive(const std::filesystem::path& driveFolder, const std::filesystem::path& hostPath);

// The DOS name of a host path (relative to the current directory or
// absolute, the file need not exist) that lies inside the drive's folder.
// None for a path outside it, the folder itself or a directory, a
// component that is not an 8.3 DOS name, or a name longer than the 64
// characters a DOS path can have.
DosNameOfPath DosNameOfHostPath(const std::filesystem::path& driveFolder, const std::filesystem::path& hostPath);

}  // namespace pc
