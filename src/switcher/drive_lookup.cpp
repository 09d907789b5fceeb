/*
 * Finds out whether a file or directory exists by opening a name, and remembers the answer under
 * the upper-case name. Both checks parse the name first and call Opens only if it has the right
 * form. Opens also gathers the critical errors of its open and close calls.
 */
#include "switcher/drive_lookup.h"

#include "pc/names/dos_path.h"

namespace switcher {

bool DosDriveLookup::Opens(const std::string& name) {
  pc::DosHandle handle = -1;
  const pc::DosStatus result = dos_.OpenRead(name, handle);
  critical_.Add(result.critical);
  if (result == pc::kDosOk) critical_.Add(dos_.Close(handle).critical);
  return result != pc::kDosFileNotFound && result != pc::kDosPathNotFound;
}

bool DosDriveLookup::FileExists(std::string_view dosName) {
  std::string key = pc::UpperDos(dosName);
  if (auto known = files_.find(key); known != files_.end()) return known->second;
  pc::DosPath path = pc::ParseDosPath(key);
  // A device name is no file on the drive; a name that cannot be a DOS name is none either.
  bool exists = path.status == pc::DosPath::Status::kOk && path.device == pc::DosDevice::kNone &&
                !path.components.empty() && Opens(key);
  // Absence is remembered too, so a file created later stays unseen by this object.
  files_.emplace(key, exists);
  return exists;
}

bool DosDriveLookup::DirectoryExists(std::string_view dosName) {
  std::string key = pc::UpperDos(dosName);
  while (key.size() > 1 && key.back() == '\\') key.pop_back();
  if (auto known = directories_.find(key); known != directories_.end()) return known->second;
  const std::string probe = key == "\\" ? std::string("\\NUL") : key + "\\NUL";
  pc::DosPath path = pc::ParseDosPath(probe);
  // A trailing device name ("\DOS\NUL\NUL") is no directory.
  bool exists = path.status == pc::DosPath::Status::kOk && path.device == pc::DosDevice::kNul &&
                (path.components.size() < 2 || pc::DeviceOf(path.components[path.components.size() - 2]) ==
                                                    pc::DosDevice::kNone) &&
                Opens(probe);
  directories_.emplace(key, exists);
  return exists;
}

}  // namespace switcher
