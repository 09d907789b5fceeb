/*
 * Breaks a DOS name into resolved components, or folds it into one spelling for comparison. Both
 * entry points drop a drive letter and hand the rest to SplitComponents, which resolves the dots
 * and rejects bad names. ParseDosPath keeps the spelling and asks DeviceOf about the last
 * component; CanonicalDosName joins the parts in upper case.
 */
#include "pc/names/dos_path.h"

#include "pc/charset.h"

namespace pc {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Characters no DOS name holds; wildcards would otherwise reach the host
// as literal names, control characters could cut a host name short.
bool IsForbidden(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case '*': case '?': case '"': case '<': case '>': case '|': case ':':
      return true;
    default:
      return false;
  }
}

bool HasDriveLetter(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return false;
  char c = name[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Splits after the drive letter; fills components or reports kInvalid.
DosPath::Status SplitComponents(std::string_view rest, std::vector<std::string>& components) {
  // Without this test "a\" would parse as "a", since the loop skips empty parts. A bare "C:" or
  // "\" is refused here too.
  if (rest.empty() || IsSeparator(rest.back())) return DosPath::Status::kInvalid;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!components.empty()) components.pop_back();
      continue;
    }
    // A device name may end in a colon; any other colon is not a name.
    std::string_view checked = part;
    // part is not empty here, so back() is defined. "PRN:" passes and keeps its colon as a
    // component, while "FOO:" fails the check below.
    if (checked.back() == ':' && DeviceOf(checked) != DosDevice::kNone) checked.remove_suffix(1);
    for (char c : checked)
      if (IsForbidden(static_cast<unsigned char>(c))) return DosPath::Status::kInvalid;
    components.emplace_back(part);
  }
  return DosPath::Status::kOk;
}

}  // namespace

std::string WithBackslashes(std::string_view name) {
  std::string converted(name);
  for (char& c : converted)
    if (c == '/') c = '\\';
  return converted;
}

std::string UpperDos(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(UpperCase(static_cast<std::uint8_t>(c)));
  return upper;
}

DosDevice DeviceOf(std::string_view component) {
  if (!component.empty() && component.back() == ':') component.remove_suffix(1);
  // Without a dot, find gives npos and substr takes the whole name; "prn.txt" is cut to "PRN" and
  // so names the printer.
  std::string base = UpperDos(component.substr(0, component.find('.')));
  if (base == "NUL") return DosDevice::kNul;
  if (base == "PRN" || base == "LPT1" || base == "LPT2" || base == "LPT3") return DosDevice::kPrinter;
  if (base == "CON" || base == "AUX" || base == "COM1" || base == "COM2" || base == "COM3" ||
      base == "COM4")
    return DosDevice::kSerial;
  return DosDevice::kNone;
}

DosPath ParseDosPath(std::string_view name) {
  DosPath path;
  if (HasDriveLetter(name)) {
    if (name[0] != 'C' && name[0] != 'c') {
      path.status = DosPath::Status::kOtherDrive;
      return path;
    }
    name.remove_prefix(2);
  }
  path.status = SplitComponents(name, path.components);
  if (path.status != DosPath::Status::kOk) {
    // SplitComponents may have stored parts before it failed: "a\b*" leaves "a".
    path.components.clear();
    return path;
  }
  // A name like "a\.." resolves to the root: kOk with no components, so there is no last one to
  // ask about.
  if (!path.components.empty()) path.device = DeviceOf(path.components.back());
  return path;
}

std::optional<std::string> CanonicalDosName(std::string_view name) {
  // Any letter is dropped, not just C, so "a:x" and "c:x" compare equal.
  if (HasDriveLetter(name)) name.remove_prefix(2);
  std::vector<std::string> components;
  if (SplitComponents(name, components) != DosPath::Status::kOk) return std::nullopt;
  std::string canonical;
  for (const std::string& part : components) canonical += "\\" + UpperDos(part);
  if (canonical.empty()) canonical = "\\";
  return canonical;
}

}  // namespace pc
