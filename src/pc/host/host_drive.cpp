/*
 * Translates between the host's file tree and the drive C: folder, by pure checks on names and
 * paths that open or create nothing. DosNameOfHostPath resolves the drive folder and the given
 * path, takes the second relative to the first, and passes each part through IsDosComponent while
 * it builds the DOS name. LeadsInsideDrive is the separate confinement test that follows links
 * itself, one hop at a time. Failures come back as a false result or a problem text; no state is
 * kept between calls.
 */
#include "pc/host/host_drive.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace pc {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxDosPath = 64;

// Characters a DOS file name may hold besides letters and digits.
constexpr std::string_view kDosNameMarks = "!#$%&'()-@^_`{}~";

bool IsDosNameCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
         kDosNameMarks.find(c) != std::string_view::npos;
}

}  // namespace

// The split is at the first dot, and a dot is not a name character, so "A.B.C" fails on its
// extension "B.C". "README" and "README." both pass with an empty extension; ".TXT" fails on its
// empty base.
bool IsDosComponent(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  for (std::string_view part : {base, ext}) {
    for (char c : part) {
      if (!IsDosNameCharacter(c)) return false;
    }
  }
  return true;
}

namespace {

constexpr int kMaxLinkHops = 40;  // as the host's own limit on links in a path

// Compares whole components, not text: from /c, the path /cd gives "../cd" and is outside, while
// /c itself gives "." and counts as within. Both paths must already be absolute and normalized.
bool IsWithin(const fs::path& folder, const fs::path& path) {
  const fs::path inside = path.lexically_relative(folder);
  return !inside.empty() && *inside.begin() != "..";
}

}  // namespace

bool LeadsInsideDrive(const fs::path& driveFolder, const fs::path& hostPath) {
  std::error_code error;
  const fs::path root = fs::canonical(driveFolder, error);
  if (error) return false;
  fs::path path = fs::absolute(hostPath, error);
  // Each hop resolves the parent's links in full but only looks at the last component, so a
  // dangling last link is still followed.
  for (int hop = 0; hop < kMaxLinkHops && !error; ++hop) {
    // A folder that is not there yet holds no link: taken as spelled.
    const fs::path parent = fs::weakly_canonical(path.parent_path(), error);
    if (error) return false;
    const fs::path full = (parent / path.filename()).lexically_normal();
    if (!fs::is_symlink(fs::symlink_status(full, error))) return IsWithin(root, full);
    const fs::path target = fs::read_symlink(full, error);
    // A relative target counts from the folder that holds the link, not from the current
    // directory.
    path = target.is_absolute() ? target : parent / target;
  }
  return false;  // a loop of links, or one that cannot be read
}

fs::path DriveCFolder() {
  const char* root = std::getenv("BOOTFLIP_ROOT");
  return root != nullptr && *root != '\0' ? fs::path(root) : fs::current_path();
}

DosNameOfPath DosNameOfHostPath(const fs::path& driveFolder, const fs::path& hostPath) {
  std::error_code error;
  const fs::path root = fs::weakly_canonical(fs::absolute(driveFolder, error), error);
  if (error || !fs::is_directory(root, error)) {
    return {std::nullopt, "drive C: folder " + driveFolder.string() + " is not a directory"};
  }
  const fs::path file = fs::weakly_canonical(fs::absolute(hostPath, error), error);
  if (error) return {std::nullopt, hostPath.string() + ": " + error.message()};
  const fs::path inside = file.lexically_relative(root);
  // The resolution above can leave a dangling last link as spelled, inside the folder although its
  // target is elsewhere; LeadsInsideDrive, given the unresolved path, catches that.
  if (inside.empty() || inside == "." || *inside.begin() == ".." || !LeadsInsideDrive(root, hostPath)) {
    return {std::nullopt, hostPath.string() + " is not inside drive C: (" + root.string() + ")"};
  }
  if (fs::is_directory(file, error)) return {std::nullopt, hostPath.string() + " is a directory"};
  std::string dosName = "C:";
  for (const fs::path& part : inside) {
    const std::string name = part.string();
    if (!IsDosComponent(name)) {
      return {std::nullopt, hostPath.string() + ": \"" + name + "\" is not a DOS name (8.3 letters and digits)"};
    }
    dosName += '\\';
    dosName += name;
  }
  // The count includes "C:" and the backslashes: "C:\Dir\File.txt" is 15.
  if (dosName.size() > kMaxDosPath) {
    return {std::nullopt, hostPath.string() + ": its DOS name is longer than 64 characters"};
  }
  return {dosName, {}};
}

}  // namespace pc
