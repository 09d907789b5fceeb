// What a check of start-up files asks of the drive: does a file or a
// directory exist. The answers over a Dos open and close, never write, and
// are kept per name, since many lines name the same files.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "pc/dos.h"

namespace switcher {

class DriveLookup {
 public:
  virtual ~DriveLookup() = default;
  // Names are DOS names on drive C: ("\DOS\HIMEM.SYS").
  virtual bool FileExists(std::string_view dosName) = 0;
  virtual bool DirectoryExists(std::string_view dosName) = 0;
};

class DosDriveLookup : public DriveLookup {
 public:
  explicit DosDriveLookup(pc::Dos& dos) : dos_(dos) {}
  // A file that cannot be opened for other reasons than its absence (a
  // read-only one) is there.
  bool FileExists(std::string_view dosName) override;
  // Through the NUL device every directory holds, as batch files test it.
  bool DirectoryExists(std::string_view dosName) override;
  // The last critical error the lookups raised, if any.
  pc::DosCritical Critical() const { return critical_; }

 private:
  bool Opens(const std::string& name);
  pc::Dos& dos_;
  pc::DosCritical critical_;
  std::map<std::string, bool, std::less<>> files_;
  std::map<std::string, bool, std::less<>> directories_;
};

}  // namespace switcher
